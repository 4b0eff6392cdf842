#include "platform/text/allocation_failure.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Process-wide, like the new-handler: the runtime sets it at start-up, a failure reads it.
constinit std::atomic<AllocationFailureHandler> installedHandler{nullptr};

}  // namespace

AllocationFailureHandler SetAllocationFailureHandler(AllocationFailureHandler handler) noexcept {
  return installedHandler.exchange(handler);
}

void HandleAllocationFailure(std::string_view message) {
  if (const AllocationFailureHandler handler = installedHandler.load()) handler(message);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
}

}  // namespace platform
