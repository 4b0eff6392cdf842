#include "platform/controls/balloon_tip_placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr QSize kBody{108, 36};
const QRect kScreen{0, 0, 800, 600};

struct PlacementCase {
  const char* where;
  QPoint point;
  QRect bounds;
  QRect body;
  StemEdge edge;
  StemEnd end;
  QPoint baseNear;
  QPoint baseFar;
};

TEST(PlaceBalloonTip, FollowsTheRulesNearEveryEdge) {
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
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.where);
    const BalloonTipPlacement placement = PlaceBalloonTip(c.point, kBody, c.bounds);
    EXPECT_EQ(placement.body, c.body);
    EXPECT_EQ(placement.edge, c.edge);
    EXPECT_EQ(placement.end, c.end);
    EXPECT_EQ(placement.stemBaseNear, c.baseNear);
    EXPECT_EQ(placement.stemBaseFar, c.baseFar);
    EXPECT_EQ(placement.stemTip, c.point);
  }
}

}  // namespace
}  // namespace platform
