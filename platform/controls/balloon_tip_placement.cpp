#include "platform/controls/balloon_tip_placement.h"

namespace platform {

namespace {

constexpr int kStemLength = 16;     // from the body's edge out to the tip
constexpr int kStemNearInset = 16;  // from the body's end to the base's near corner
constexpr int kStemFarInset = 28;   // from the body's end to the base's far corner

}  // namespace

BalloonTipPlacement PlaceBalloonTip(QPoint point, QSize bodySize, QRect bounds) {
  const int width = bodySize.width();
  const int height = bodySize.height();
  const int boundsRight = bounds.left() + bounds.width();

  BalloonTipPlacement placement;
  int left = point.x() - kStemNearInset;
  if (left + width > boundsRight) {
    placement.end = StemEnd::Right;
    left = point.x() + kStemNearInset - width;
  }
  int top = point.y() - kStemLength - height;
  if (top < bounds.top()) {
    placement.edge = StemEdge::Upper;
    top = point.y() + kStemLength;
  }

  // At its stem end the body slides back within the bounds; the base rides along on the
  // body while the tip stays on the point, so the stem leans.
  if (placement.end == StemEnd::Left) {
    if (left < bounds.left()) left = bounds.left();
  } else if (left + width > boundsRight) {
    left = boundsRight - width;
  }
  const int edgeLine = placement.edge == StemEdge::Lower ? top + height : top;
  const int nearEnd = placement.end == StemEnd::Left ? left : left + width;
  const int inward = placement.end == StemEnd::Left ? 1 : -1;
  placement.stemBaseNear = {nearEnd + inward * kStemNearInset, edgeLine};
  placement.stemBaseFar = {nearEnd + inward * kStemFarInset, edgeLine};
  placement.body = QRect(left, top, width, height);
  placement.stemTip = point;
  return placement;
}

}  // namespace platform
