#include "platform/text/runtime_heap.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/text/constant_area.h"

namespace platform {
namespace {

// Process-wide, like the new-handler: the runtime sets it at start-up, a failure reads it.
constinit std::atomic<AllocationFailureHandler> installedHandler{nullptr};

[[noreturn]] void AbortForLackOfMemory(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
}

}  // namespace

AllocationFailureHandler SetAllocationFailureHandler(AllocationFailureHandler handler) noexcept {
  return installedHandler.exchange(handler);
}

void* RuntimeAlloc(std::int32_t size) {
  void* block = size >= 0 ? std::malloc(size == 0 ? 1 : static_cast<std::size_t>(size)) : nullptr;
  if (block == nullptr) {
    char message[128];
    std::snprintf(message, sizeof message, Constants().allocationFailed.data(), static_cast<int>(size));
    if (const AllocationFailureHandler handler = installedHandler.load()) handler(message);
    AbortForLackOfMemory(message);
  }
  return block;
}

void RuntimeFree(const void* block) noexcept {
  if (block == nullptr || IsInConstantArea(block)) return;
  std::free(const_cast<void*>(block));
}

}  // namespace platform
