/*
 * Checks where PlaceBalloonTip puts a tip's body and stem for a point, a body size and the bounds
 * it must stay in. One table holds the cases: the middle of a screen, both sides of the limits
 * where the body turns over or slides, screens beside the primary, and the ends of int. A single
 * loop runs the function on each row and compares the whole placement.
 */
#include "platform/controls/balloon_tip_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

constexpr QSize kBody{108, 36};
// Covers columns 0 to 799, so a body 108 wide just fits with its left at 800 - 108 = 692.
const QRect kScreen{0, 0, 800, 600};
// The ends of int, where a careless sum would overflow. kAllOfInt is given by its corners because
// its width, 2 to the 32nd, does not fit in int.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
// Every point that int can hold.
const QRect kAllOfInt{QPoint(kMin, kMin), QPoint(kMax, kMax)};

struct PlacementCase {
  const char* where;
  QPoint point;
  QRect bounds;
  QRect body;
  StemEdge edge;
  StemEnd end;
  // The near end of the stem's base lies 16 in from the body's side that `end` names, the far end
  // 12 further in. A mirrored tip therefore counts leftward, as in 709 and 697.
  QPoint baseNear;
  QPoint baseFar;
  QSize size = kBody;
};

// For (400, 300) the body starts 16 left of the point, at 384, and its top is 300 - 16 - 36 = 248.
// At x 709 it would end at 709 - 16 + 108 = 801, past 800, so it is mirrored to 709 + 16 - 108 =
// 617. At y 51 its top would be -1, so it hangs 16 below the point, at 67.
TEST(PlaceBalloonTip, FollowsTheRulesNearEveryEdge) {
  // When the body slides, its stem base goes with it: at x 5 the body is held at 0 and the base
  // stays at 16, so the stem leans out to the point.
  const PlacementCase cases[] = {
      {"middle", {400, 300}, kScreen, {384, 248, 108, 36}, StemEdge::Lower, StemEnd::Left, {400, 284}, {412, 284}},
      {"right edge just fits", {708, 300}, kScreen, {692, 248, 108, 36}, StemEdge::Lower, StemEnd::Left,
       {708, 284}, {720, 284}},
      {"right edge one over: mirrored", {709, 300}, kScreen, {617, 248, 108, 36}, StemEdge::Lower, StemEnd::Right,
       {709, 284}, {697, 284}},
      {"near the right edge", {750, 300}, kScreen, {658, 248, 108, 36}, StemEdge::Lower, StemEnd::Right,
       {750, 284}, {738, 284}},
      {"top just fits", {400, 52}, kScreen, {384, 0, 108, 36}, StemEdge::Lower, StemEnd::Left, {400, 36}, {412, 36}},
      {"top one over: below", {400, 51}, kScreen, {384, 67, 108, 36}, StemEdge::Upper, StemEnd::Left, {400, 67},
       {412, 67}},
      {"left edge just fits", {16, 300}, kScreen, {0, 248, 108, 36}, StemEdge::Lower, StemEnd::Left, {16, 284},
       {28, 284}},
      {"left edge: slid, stem leans", {5, 300}, kScreen, {0, 248, 108, 36}, StemEdge::Lower, StemEnd::Left,
       {16, 284}, {28, 284}},
      {"on the left edge", {0, 300}, kScreen, {0, 248, 108, 36}, StemEdge::Lower, StemEnd::Left, {16, 284},
       {28, 284}},
      {"within 16 of the right edge: mirrored and slid", {795, 300}, kScreen, {692, 248, 108, 36},
       StemEdge::Lower, StemEnd::Right, {784, 284}, {772, 284}},
      {"top-left corner", {5, 10}, kScreen, {0, 26, 108, 36}, StemEdge::Upper, StemEnd::Left, {16, 26}, {28, 26}},
      {"top-right corner", {795, 10}, kScreen, {692, 26, 108, 36}, StemEdge::Upper, StemEnd::Right, {784, 26},
       {772, 26}},
      {"bottom edge: no test there", {400, 599}, kScreen, {384, 547, 108, 36}, StemEdge::Lower, StemEnd::Left,
       {400, 583}, {412, 583}},
      {"too low a screen: below all the same", {400, 30}, {0, 0, 800, 60}, {384, 46, 108, 36}, StemEdge::Upper,
       StemEnd::Left, {400, 46}, {412, 46}},
      {"screens left of and above the primary", {-1275, -80}, {-1280, -100, 2080, 700}, {-1280, -64, 108, 36},
       StemEdge::Upper, StemEnd::Left, {-1264, -64}, {-1252, -64}},
      {"right edge of a screen left of the primary", {795, 300}, {-1280, 0, 2080, 600}, {692, 248, 108, 36},
       StemEdge::Lower, StemEnd::Right, {784, 284}, {772, 284}},
      // Near the ends of int; no real screen lies there, but the arithmetic must hold.
      {"left edge at the lowest x", {kMin + 8, 300}, {kMin, 0, 800, 600}, {kMin, 248, 108, 36}, StemEdge::Lower,
       StemEnd::Left, {kMin + 16, 284}, {kMin + 28, 284}},
      {"right edge at the highest x", {kMax - 8, 300}, {kMax - 800, 0, 800, 600}, {kMax - 108, 248, 108, 36},
       StemEdge::Lower, StemEnd::Right, {kMax - 16, 284}, {kMax - 28, 284}},
      {"top edge at the lowest y", {400, kMin + 10}, {0, kMin, 800, 600}, {384, kMin + 26, 108, 36},
       StemEdge::Upper, StemEnd::Left, {400, kMin + 26}, {412, kMin + 26}},
      {"hung below a point at the highest y: held within int", {400, kMax - 4}, {0, kMax - 30, 800, 30},
       {384, kMax - 36, 108, 36}, StemEdge::Upper, StemEnd::Left, {400, kMax - 36}, {412, kMax - 36}},
      {"bounds as wide as int", {0, 0}, kAllOfInt, {-16, -52, 108, 36}, StemEdge::Lower, StemEnd::Left,
       {0, -16}, {12, -16}},
      {"a body as large as int at the far corner", {kMax, kMax}, kAllOfInt, {0, -16, kMax, kMax},
       StemEdge::Lower, StemEnd::Right, {kMax - 16, kMax - 16}, {kMax - 28, kMax - 16}, {kMax, kMax}},
      {"a body as large as int at the near corner", {kMin, kMin}, kAllOfInt, {kMin, kMin + 16, kMax, kMax},
       StemEdge::Upper, StemEnd::Left, {kMin + 16, kMin + 16}, {kMin + 28, kMin + 16}, {kMax, kMax}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.where);
    const BalloonTipPlacement placement = PlaceBalloonTip(c.point, c.size, c.bounds);
    EXPECT_EQ(placement.body, c.body);
    EXPECT_EQ(placement.edge, c.edge);
    EXPECT_EQ(placement.end, c.end);
    EXPECT_EQ(placement.stemBaseNear, c.baseNear);
    EXPECT_EQ(placement.stemBaseFar, c.baseFar);
    // Expected at the point itself even where the body was slid or held back, so the table needs
    // no column for it.
    EXPECT_EQ(placement.stemTip, c.point);
  }
}

}  // namespace
}  // namespace platform
