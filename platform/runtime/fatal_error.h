#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The text of the fatal-error box, GBK, lines ending in CR LF. The two tag lines stand
// only when the window identifier is not 0.
[[nodiscard]] std::string FatalErrorText(std::string_view message, std::int32_t windowId, std::int32_t controlId,
                                         std::string_view windowTag, std::string_view controlTag);

// Shows the fatal-error box (no owner, title "错误", stop icon, OK), shuts the runtime
// down and ends the process at once with exit code -1.
[[noreturn]] void ReportFatalError(std::string_view message, std::int32_t windowId, std::int32_t controlId);

}  // namespace platform
