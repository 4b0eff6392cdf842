#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Told, in GBK, what a failed RuntimeAlloc asked for; it is not to return.
using AllocationFailureHandler = void (*)(std::string_view message);

// Installs the handler that RuntimeAlloc calls when it cannot have its memory and returns the
// one before, as std::set_new_handler does. With none, or when it returns, the message goes to
// standard error and the process aborts.
AllocationFailureHandler SetAllocationFailureHandler(AllocationFailureHandler handler) noexcept;

// The one allocation path for Texts and Byte sets. Never returns without memory:
// a failed allocation goes to the handler and ends the process.
[[nodiscard]] void* RuntimeAlloc(std::int32_t size);

// Gives a block from RuntimeAlloc back. Does nothing for nullptr or a constant.
void RuntimeFree(const void* block) noexcept;

}  // namespace platform
