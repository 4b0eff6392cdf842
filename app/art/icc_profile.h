#pragma once

#include <vector>

namespace art {

// A small ICC version 2 display profile: sRGB primaries adapted to D50, gamma 2.2.
[[nodiscard]] std::vector<unsigned char> DisplayIccProfile();

}  // namespace art
