#pragma once

#include <memory>

#include "platform/window/loaded_window.h"
#include "platform/window/window_definition.h"

namespace platform {

// Builds a window and all its controls from its record, in definition order, each control
// above the ones before it; the tab order follows the tab indexes, then definition order.
// The window stays hidden, its visible controls shown with it. Nothing when the window or
// one of its controls cannot be built.
[[nodiscard]] std::unique_ptr<LoadedWindow> BuildWindow(const WindowRecord& record);

}  // namespace platform
