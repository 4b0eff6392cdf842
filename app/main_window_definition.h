#pragma once

#include <span>

#include "window_definition.h"

namespace app {

// The program's window definition: MainWindow, stored under resolver::kMainWindowId.
[[nodiscard]] std::span<const platform::WindowRecord> WindowDefinition();

}  // namespace app
