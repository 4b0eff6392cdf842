#pragma once

namespace test_support {

// A point of MainWindow's client area, for xdotool.
struct ClientPoint {
  int x = 0;
  int y = 0;
};

// The centres of the controls a user points at.
inline constexpr ClientPoint kApiField{274, 30};
inline constexpr ClientPoint kLinkBox{271, 70};
inline constexpr ClientPoint kResolveButton{452, 68};
inline constexpr ClientPoint kCopyIcon{472, 116};
inline constexpr ClientPoint kResultBox{272, 199};

}  // namespace test_support
