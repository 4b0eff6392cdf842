/*
 * Turns a placement into pixel masks for body, stem, border and shadow. The window rectangle comes
 * first, since its top-left corner is the origin of all the masks. Body and stem are then filled
 * into one mask, from which border and shadow are both derived.
 */
#include "platform/controls/balloon_tip_shape.h"

#include <QPainterPath>
#include <algorithm>

namespace platform {

namespace {

constexpr qreal kCornerRadius = 8;  // corners rounded by 16 x 16 ellipses
constexpr int kSoftRadius = 2;      // the shadow's edge fades over this many pixels

// The fill is needed because a new QImage's pixels are uninitialised, and the code below writes
// only the pixels that are set.
QImage Blank(QSize size) {
  QImage image(size, QImage::Format_Grayscale8);
  image.fill(0);
  return image;
}

// Pixels outside the image count as unset, so callers may ask for neighbours past its edge. The
// bounds test has to come before the row is read.
bool IsSet(const QImage& image, int x, int y) {
  return image.rect().contains(x, y) && image.constScanLine(y)[x] != 0;
}

// The stem's rows run from the body's outermost row on its side to the tip's row, narrowing
// from the base's columns to the tip's single column.
struct StemRows {
  int edgeRow;
  // 1 when the stem runs down from the body, -1 when it runs up.
  int direction;
  // Leaves out the body's own row and includes the tip's.
  int count;
  int baseFirst;
  int baseLast;
};

// Base corners are lines between pixels, so the last column is one less than the larger x. For a
// body at (84, 48) sized 108 x 36 with its tip at (100, 100), the corners 100 and 112 give columns
// 100 to 111, and edge row 83 gives 17 rows.
StemRows StemRowsOf(const BalloonTipPlacement& placement) {
  const bool lower = placement.edge == StemEdge::Lower;
  StemRows rows{};
  rows.edgeRow = lower ? placement.body.bottom() : placement.body.top();
  rows.direction = lower ? 1 : -1;
  rows.count = (placement.stemTip.y() - rows.edgeRow) * rows.direction;
  rows.baseFirst = std::min(placement.stemBaseNear.x(), placement.stemBaseFar.x());
  rows.baseLast = std::max(placement.stemBaseNear.x(), placement.stemBaseFar.x()) - 1;
  return rows;
}

int Toward(int from, int to, int step, int steps) {
  return from + qRound(static_cast<double>(to - from) * step / steps);
}

// The tip's column is included separately because a leaning stem can end outside its base's
// columns.
QRect FrameOf(const BalloonTipPlacement& placement) {
  const StemRows rows = StemRowsOf(placement);
  const int tipX = placement.stemTip.x();
  const QRect stem(QPoint(std::min(rows.baseFirst, tipX), std::min(rows.edgeRow, placement.stemTip.y())),
                   QPoint(std::max(rows.baseLast, tipX), std::max(rows.edgeRow, placement.stemTip.y())));
  return placement.body | stem;
}

// Tests each pixel's centre against the outline, so a pixel is either fully in or out, with no
// blended corner values.
void FillBody(QImage& inside, QRect body) {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(body), kCornerRadius, kCornerRadius);
  for (int y = body.top(); y <= body.bottom(); ++y) {
    uchar* line = inside.scanLine(y);
    for (int x = body.left(); x <= body.right(); ++x) {
      if (outline.contains(QPointF(x + 0.5, y + 0.5))) line[x] = 255;
    }
  }
}

void FillStem(QImage& inside, const BalloonTipPlacement& placement, QPoint origin) {
  const StemRows rows = StemRowsOf(placement);
  const int tipX = placement.stemTip.x() - origin.x();
  // Step 0 would be the body's own row, already filled; the last step lands on the tip's column
  // alone. With base columns 100 to 111, tip 100 and 17 rows, step 1 fills 100 to 110.
  for (int step = 1; step <= rows.count; ++step) {
    uchar* line = inside.scanLine(rows.edgeRow + rows.direction * step - origin.y());
    const int first = Toward(rows.baseFirst - origin.x(), tipX, step, rows.count);
    const int last = Toward(rows.baseLast - origin.x(), tipX, step, rows.count);
    std::fill(line + first, line + last + 1, uchar{255});
  }
}

// Marks set pixels that lack one of their four direct neighbours; a gap that is only diagonal does
// not count.
QImage BorderOf(const QImage& inside) {
  QImage border = Blank(inside.size());
  for (int y = 0; y < inside.height(); ++y) {
    for (int x = 0; x < inside.width(); ++x) {
      if (!IsSet(inside, x, y)) continue;
      const bool edge = !IsSet(inside, x - 1, y) || !IsSet(inside, x + 1, y) || !IsSet(inside, x, y - 1) ||
                        !IsSet(inside, x, y + 1);
      if (edge) border.scanLine(y)[x] = 255;
    }
  }
  return border;
}

// The shape moved by the shadow's offset, each pixel weighted by how much of its
// neighbourhood lies within the moved shape, so the edge fades inward.
QImage ShadowOf(const QImage& inside) {
  QImage shadow = Blank(inside.size());
  constexpr int kArea = (2 * kSoftRadius + 1) * (2 * kSoftRadius + 1);
  for (int y = 0; y < inside.height(); ++y) {
    for (int x = 0; x < inside.width(); ++x) {
      const int sourceX = x - kShadowOffset.x();
      const int sourceY = y - kShadowOffset.y();
      // Keeps the shadow within the moved shape, and so within the window.
      if (!IsSet(inside, sourceX, sourceY)) continue;
      int covered = 0;
      for (int dy = -kSoftRadius; dy <= kSoftRadius; ++dy) {
        for (int dx = -kSoftRadius; dx <= kSoftRadius; ++dx) covered += IsSet(inside, sourceX + dx, sourceY + dy);
      }
      // Deep inside, all 25 neighbours are set, giving 255; on a long straight edge 15 are, giving
      // 153. The pixel counts itself, so the result is at least 10 and the whole moved shape stays
      // nonzero.
      shadow.scanLine(y)[x] = static_cast<uchar>(255 * covered / kArea);
    }
  }
  return shadow;
}

}  // namespace

BalloonTipShape ShapeBalloonTip(const BalloonTipPlacement& placement) {
  const QRect frame = FrameOf(placement);
  BalloonTipShape shape;
  // The offset is positive both ways, so the window grows only right and down: a 108 x 53 frame
  // gives 113 x 56.
  shape.window = frame | frame.translated(kShadowOffset);
  const QPoint origin = shape.window.topLeft();
  shape.body = placement.body.topLeft() - origin;
  shape.inside = Blank(shape.window.size());
  FillBody(shape.inside, placement.body.translated(-origin));
  FillStem(shape.inside, placement, origin);
  // Needs body and stem both filled: with the body alone, the border would run across the stem's
  // base.
  shape.border = BorderOf(shape.inside);
  shape.shadow = ShadowOf(shape.inside);
  return shape;
}

}  // namespace platform
