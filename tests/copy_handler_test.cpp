#include "resolver/on_copy_icon_pressed.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "application_environment.h"
#include "main_window_fixture.h"
#include "platform/controls/balloon_tip.h"
#include "platform/text/constant_area.h"

namespace {

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

class CopyHandlerTest : public test_support::MainWindowTest {
 protected:
  static QPlainTextEdit* ResultBox() { return Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果")); }
  static platform::BalloonTip* Tip() { return Find<platform::BalloonTip>(QStringLiteral(u"气球提示框")); }
};

TEST_F(CopyHandlerTest, CopiesTheResultBoxAsItStandsWhateverTheClipboardHeld) {
  const QString texts[] = {
      QString(),  // before any resolve
      QStringLiteral("https://dl.example/f/abc.zip"),
      QStringLiteral(u"  edited by hand\n第二行 "),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    ResultBox()->setPlainText(text);
    resolver::OnCopyIconPressed(8, 12, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
  }
}

TEST_F(CopyHandlerTest, ConfirmsWithTheTipAtThePointerAsItStandsAfterTheCopy) {
  ASSERT_NE(Tip(), nullptr);
  const QPoint pointers[] = {{500, 300}, {520, 330}};
  for (const QPoint& pointer : pointers) {
    QCursor::setPos(pointer);
    resolver::OnCopyIconPressed(0, 0, 0);
    const QWidget& tip = Tip()->TipWindow();
    ASSERT_TRUE(tip.isVisible());
    // The stem ends on the pointer; below it only the 3-pixel shadow reaches further down.
    EXPECT_TRUE(tip.geometry().contains(pointer)) << tip.geometry().x() << "," << tip.geometry().y();
    EXPECT_EQ(tip.geometry().bottom(), pointer.y() + 3);
  }
}

}  // namespace
