#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// The stem sits on the body's lower edge (the body above the point) or on its upper edge.
enum class StemEdge { Lower, Upper };
// The stem's base lies near the body's left end or near its right end.
enum class StemEnd { Left, Right };

// Where a balloon tip goes, in the coordinates of the point it was given.
struct BalloonTipPlacement {
  QRect body;
  StemEdge edge = StemEdge::Lower;
  StemEnd end = StemEnd::Left;
  // The base's two corners lie on the body's edge line (body.top() + body.height() for the
  // lower edge, body.top() for the upper): the near corner 16 pixels in from the stem's end,
  // the far corner 28. The tip is the pixel at the given point; when the body had to slide
  // along the bounds the tip is no longer straight out from the near corner.
  QPoint stemBaseNear;
  QPoint stemBaseFar;
  QPoint stemTip;

  friend bool operator==(const BalloonTipPlacement&, const BalloonTipPlacement&) = default;
};

// Places a body of the given size for a tip at `point` within `bounds`: above and to the right
// of the point, mirrored to the left at the right edge of the bounds, hung below the point when
// it would cross their top, and slid along to the bounds' edge at its stem end. Edges are
// lines between pixels: a body's right edge is body.left() + body.width(). Sound for every
// input: where a body or stem corner would lie beyond int, it is held at int's end, its size kept.
// Example: PlaceBalloonTip({100, 100}, {108, 36}, {0, 0, 800, 600}).body == QRect(84, 48, 108, 36).
[[nodiscard]] BalloonTipPlacement PlaceBalloonTip(QPoint point, QSize bodySize, QRect bounds);

}  // namespace platform
