#pragma once

#include <QImage>
#include <QRect>

#include "platform/controls/balloon_tip_placement.h"

namespace platform {

// The pixels of one placed tip, laid out in its own window. The images are Grayscale8 of the
// window's size, 255 where the property holds, and every point in them is window-local.
struct BalloonTipShape {
  QRect window;   // body, stem and shadow, in the placement's coordinates
  QPoint body;    // the body's top-left corner
  QImage inside;  // body with its rounded corners, and stem
  QImage border;  // the 1-pixel outline of `inside`, stem included
  QImage shadow;  // how strongly the shadow darkens what lies beneath
};

// The shadow is the shape moved this far right and down; its edge fades over a few pixels
// within that outline, so it reaches no further.
inline constexpr QPoint kShadowOffset{5, 3};

[[nodiscard]] BalloonTipShape ShapeBalloonTip(const BalloonTipPlacement& placement);

}  // namespace platform
