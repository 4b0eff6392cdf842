#pragma once

#include <string_view>

namespace platform {

// Told, in GBK, what a failed RuntimeAlloc asked for; it is not to return.
using AllocationFailureHandler = void (*)(std::string_view message);

// Installs the handler that a failed RuntimeAlloc calls and returns the one before, as
// std::set_new_handler does.
AllocationFailureHandler SetAllocationFailureHandler(AllocationFailureHandler handler) noexcept;

// Gives the message to the installed handler; with none, or when it returns, the message goes
// to standard error and the process aborts.
[[noreturn]] void HandleAllocationFailure(std::string_view message);

}  // namespace platform
