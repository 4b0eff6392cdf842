#pragma once

#include <span>

// The program's pictures, PNG files built into the executable.
namespace app {

[[nodiscard]] std::span<const unsigned char> CopyIconPng();
[[nodiscard]] std::span<const unsigned char> LargeAppIconPng();
[[nodiscard]] std::span<const unsigned char> SmallAppIconPng();

}  // namespace app
