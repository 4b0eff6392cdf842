#pragma once

#include <span>

#include "platform/window/window_definition.h"

namespace app {

// The program's window definition: MainWindow, stored under resolver::kMainWindowId.
[[nodiscard]] std::span<const platform::WindowRecord> WindowDefinition();

}  // namespace app
