#pragma once

#include <cstdint>

namespace resolver {

// The identifier under which the main window's definition is stored.
inline constexpr std::int32_t kMainWindowId = 1375797249;

}  // namespace resolver
