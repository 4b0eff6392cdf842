#include "platform/controls/balloon_tip_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

constexpr int kStemLength = 16;     // from the body's edge out to the tip
constexpr int kStemNearInset = 16;  // from the body's end to the base's near corner
constexpr int kStemFarInset = 28;   // from the body's end to the base's far corner

constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
constexpr std::int64_t kHighest = std::numeric_limits<int>::max();

int Saturated(std::int64_t value) { return static_cast<int>(std::clamp(value, kLowest, kHighest)); }

// A start for a run of `extent` pixels such that the start, its far edge and QRect's last
// pixel all stay within int.
int RepresentableStart(std::int64_t start, int extent) {
  const std::int64_t lowest = kLowest - std::min<std::int64_t>(0, std::int64_t{extent} - 1);
  const std::int64_t highest = kHighest - std::max(0, extent);
  return static_cast<int>(std::clamp(start, lowest, highest));
}

}  // namespace

// Worked in 64 bits: near the ends of int a body edge or a stem corner lies beyond them.
BalloonTipPlacement PlaceBalloonTip(QPoint point, QSize bodySize, QRect bounds) {
  const int width = bodySize.width();
  const int height = bodySize.height();
  const std::int64_t x = point.x();
  const std::int64_t y = point.y();
  const std::int64_t boundsLeft = bounds.left();
  const std::int64_t boundsRight = std::int64_t{bounds.right()} + 1;

  BalloonTipPlacement placement;
  std::int64_t left = x - kStemNearInset;
  if (left + width > boundsRight) {
    placement.end = StemEnd::Right;
    left = x + kStemNearInset - width;
  }
  std::int64_t top = y - kStemLength - height;
  if (top < bounds.top()) {
    placement.edge = StemEdge::Upper;
    top = y + kStemLength;
  }

  // At its stem end the body slides back within the bounds; the base rides along on the
  // body while the tip stays on the point, so the stem leans.
  if (placement.end == StemEnd::Left) {
    left = std::max(left, boundsLeft);
  } else if (left + width > boundsRight) {
    left = boundsRight - width;
  }
  placement.body = QRect(RepresentableStart(left, width), RepresentableStart(top, height), width, height);
  const QRect& body = placement.body;
  const int edgeLine = placement.edge == StemEdge::Lower ? body.top() + height : body.top();
  const std::int64_t nearEnd = placement.end == StemEnd::Left ? body.left() : std::int64_t{body.left()} + width;
  const int inward = placement.end == StemEnd::Left ? 1 : -1;
  placement.stemBaseNear = {Saturated(nearEnd + inward * kStemNearInset), edgeLine};
  placement.stemBaseFar = {Saturated(nearEnd + inward * kStemFarInset), edgeLine};
  placement.stemTip = point;
  return placement;
}

}  // namespace platform
