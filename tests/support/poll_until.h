#pragma once

#include <chrono>
#include <functional>

namespace test_support {

// Asks until `done` holds or the time is up, pausing between asks; true when it held. For what
// another process or the X server does in its own time.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds pause = std::chrono::milliseconds(20));

}  // namespace test_support
