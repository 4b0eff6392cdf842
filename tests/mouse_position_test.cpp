#include "mouse_position.h"

#include <gtest/gtest.h>

#include <QCursor>

#include "qt_application.h"

namespace platform {
namespace {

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
