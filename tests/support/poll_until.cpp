/*
 * Repeats a check until it holds, asking before it looks at the clock, so even a zero timeout gets
 * one ask.
 */
#include "poll_until.h"

#include <thread>

namespace test_support {

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds pause) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace test_support
