/*
 * Wraps malloc and free for text blocks, sending a failed allocation to a handler and leaving
 * constants alone.
 */
#include "platform/text/runtime_heap.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text/allocation_failure.h"
#include "platform/text/constant_area.h"

namespace platform {

void* RuntimeAlloc(std::int32_t size) {
  // A negative size fails without calling malloc; zero asks for one byte, because malloc(0) may
  // return null.
  void* block = size >= 0 ? std::malloc(size == 0 ? 1 : static_cast<std::size_t>(size)) : nullptr;
  if (block == nullptr) {
    char message[128];
    std::snprintf(message, sizeof message, Constants().allocationFailed.data(), static_cast<int>(size));
    HandleAllocationFailure(message);
  }
  return block;
}

void RuntimeFree(const void* block) noexcept {
  if (block == nullptr || IsInConstantArea(block)) return;
  std::free(const_cast<void*>(block));
}

}  // namespace platform
