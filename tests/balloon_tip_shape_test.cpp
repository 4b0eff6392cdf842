/*
 * Checks the pictures ShapeBalloonTip makes from a placement: the covered area, its border and its
 * shadow, together with the window rectangle that holds them. The tests get their placement from
 * PlaceBalloonTip, so they rely on its rules too, and then read single pixels. Placements are in
 * screen coordinates and pictures in window coordinates, so the window's top-left corner is
 * subtracted before a pixel is looked up.
 */
#include "platform/controls/balloon_tip_shape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

constexpr QSize kBody{108, 36};
const QRect kScreen{0, 0, 800, 600};

// A point outside the picture counts as unset, which lets the tests ask about neighbours beyond
// the rim. The bounds check has to come first, since pixelColor needs a point within the image.
bool At(const QImage& image, QPoint point) {
  return image.rect().contains(point) && image.pixelColor(point).value() != 0;
}

// The columns that `image` sets in one row, as [first, last]; {-1, -1} when none.
std::pair<int, int> Span(const QImage& image, int row) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (!At(image, {x, row})) continue;
    if (first < 0) first = x;
    // Overwritten by each later set column, so a gap between first and last goes unnoticed.
    last = x;
  }
  return {first, last};
}

struct ShapeCase {
  const char* where;
  QPoint point;
};

TEST(ShapeBalloonTip, StemRunsFromItsBaseOnTheBodyToTheTipPixel) {
  const ShapeCase cases[] = {
      {"above, stem at the left", {400, 300}},
      {"mirrored", {750, 300}},
      {"below", {400, 20}},
      {"slid along, leaning stem", {4, 300}},
      {"mirrored and slid below", {797, 5}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.where);
    const BalloonTipPlacement placement = PlaceBalloonTip(c.point, kBody, kScreen);
    const BalloonTipShape shape = ShapeBalloonTip(placement);
    const QPoint origin = shape.window.topLeft();
    const QPoint tip = c.point - origin;
    const bool lower = placement.edge == StemEdge::Lower;
    // Screen y grows downward, so a stem on the lower edge runs toward larger y.
    const int outward = lower ? 1 : -1;

    EXPECT_TRUE(At(shape.border, tip));
    // The stem ends in a single pixel, and the next row outward is empty at that column.
    EXPECT_EQ(Span(shape.inside, tip.y()), std::make_pair(tip.x(), tip.x()));
    EXPECT_FALSE(At(shape.inside, tip + QPoint(0, outward)));

    // Next to the body the stem covers nearly all of the base's 12 columns, one step on its way to the tip.
    const int nextToBody = (lower ? placement.body.bottom() + 1 : placement.body.top() - 1) - origin.y();
    const auto [first, last] = Span(shape.inside, nextToBody);
    const int baseFirst = std::min(placement.stemBaseNear.x(), placement.stemBaseFar.x()) - origin.x();
    // For the point (400, 300) the base runs from 400 to 412 and the window starts at 384, so the
    // base covers columns 16 to 27.
    const int baseLast = baseFirst + 11;
    // The overlap of the stem's columns with the base's. A leaning stem has already moved a little
    // in this row, hence 10 of the 12 are enough.
    EXPECT_GE(std::min(last, baseLast) - std::max(first, baseFirst) + 1, 10);
    EXPECT_LE(last - first + 1, 12);
    // The body's border opens where the stem joins it.
    EXPECT_FALSE(At(shape.border, {baseFirst + 5, nextToBody - outward}));
  }
}

TEST(ShapeBalloonTip, BodyHasRoundedCornersAndAClosedBorder) {
  const BalloonTipShape shape = ShapeBalloonTip(PlaceBalloonTip({400, 300}, kBody, kScreen));
  const QPoint body = shape.body;
  // The rounding has cut off (0, 0) and (1, 1) but is over 8 pixels along either side.
  EXPECT_FALSE(At(shape.inside, body));
  EXPECT_FALSE(At(shape.inside, body + QPoint(1, 1)));
  EXPECT_TRUE(At(shape.inside, body + QPoint(8, 0)));
  EXPECT_TRUE(At(shape.inside, body + QPoint(0, 8)));
  EXPECT_TRUE(At(shape.border, body + QPoint(8, 0)));
  EXPECT_TRUE(At(shape.border, body + QPoint(kBody.width() - 1, 18)));
  // Column 1 is covered but not border, so the border is one pixel thick here.
  EXPECT_FALSE(At(shape.border, body + QPoint(1, 18)));
  EXPECT_TRUE(At(shape.inside, body + QPoint(1, 18)));

  // Every covered pixel beside an uncovered one is border, and no other is.
  for (int y = 0; y < shape.inside.height(); ++y) {
    for (int x = 0; x < shape.inside.width(); ++x) {
      const bool inside = At(shape.inside, {x, y});
      // Diagonal neighbours do not count. On the picture's rim, At answers false for the neighbour
      // beyond, so a covered rim pixel must be border.
      const bool besideOutside = !At(shape.inside, {x - 1, y}) || !At(shape.inside, {x + 1, y}) ||
                                 !At(shape.inside, {x, y - 1}) || !At(shape.inside, {x, y + 1});
      ASSERT_EQ(At(shape.border, {x, y}), inside && besideOutside) << x << "," << y;
    }
  }
}

TEST(ShapeBalloonTip, ShadowIsTheShapeMovedRightAndDownWithASoftEdge) {
  const BalloonTipPlacement placement = PlaceBalloonTip({400, 300}, kBody, kScreen);
  const BalloonTipShape shape = ShapeBalloonTip(placement);
  // The window reaches exactly as far as the shadow: 5 right of the body, 3 below the stem.
  EXPECT_EQ(shape.window.right(), placement.body.right() + 5);
  EXPECT_EQ(shape.window.bottom(), 300 + 3);
  EXPECT_EQ(shape.window.topLeft(), placement.body.topLeft());

  const auto strength = [&](QPoint p) { return shape.shadow.pixelColor(p).value(); };
  const QPoint body = shape.body;
  const QPoint middle = body + QPoint(kBody.width() / 2, kBody.height() / 2);
  EXPECT_EQ(strength(middle), 255);
  EXPECT_EQ(strength(body + QPoint(kBody.width() / 2, 2)), 0);  // above the moved shape
  // The body's columns end at 107 from its corner, so 112 is the last one the shadow reaches, 5
  // further right.
  const int fadingEdge = strength(body + QPoint(kBody.width() + 4, kBody.height() / 2));
  EXPECT_GT(fadingEdge, 0);
  EXPECT_LT(fadingEdge, 255);
  EXPECT_EQ(strength(body + QPoint(kBody.width() + 5, kBody.height() / 2)), 0);
  for (int y = 0; y < shape.shadow.height(); ++y) {
    for (int x = 0; x < shape.shadow.width(); ++x) {
      // Nonzero exactly where the moved shape lies: the softening fades inward from its outline
      // and must not spill beyond it.
      ASSERT_EQ(strength({x, y}) != 0, At(shape.inside, QPoint(x, y) - kShadowOffset)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace platform
