/*
 * Moves the pointer twice through Qt and expects both coordinate functions to follow, so a
 * position remembered from the first read would fail the second pair.
 */
#include "platform/desktop/mouse_position.h"

#include <gtest/gtest.h>

#include <QCursor>

#include "application_environment.h"

namespace platform {
namespace {

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

TEST(MouseScreenPosition, ReadsThePointerAfreshEachTime) {
  QCursor::setPos(123, 45);
  EXPECT_EQ(MouseScreenX(), 123);
  EXPECT_EQ(MouseScreenY(), 45);
  QCursor::setPos(700, 580);
  EXPECT_EQ(MouseScreenX(), 700);
  EXPECT_EQ(MouseScreenY(), 580);
}

}  // namespace
}  // namespace platform
