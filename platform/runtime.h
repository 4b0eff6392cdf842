#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The tag texts of a window of the definition and of one of its controls, where
// control 0 stands for the window itself; empty for what the definition does not hold.
struct WindowTags {
  std::string_view window;
  std::string_view control;
};
[[nodiscard]] WindowTags FindWindowTags(std::int32_t windowId, std::int32_t controlId);

// Releases what the runtime and the loaded windows hold; a second run finds nothing left.
void ShutdownRuntime();

}  // namespace platform
