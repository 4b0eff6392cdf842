#include "platform/runtime/control_properties.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <string>

#include "application_environment.h"
#include "main_window_fixture.h"
#include "platform/controls/balloon_tip.h"
#include "platform/text/constant_area.h"

namespace {

using platform::kDropDownCurrentText;
using platform::kEditBoxText;
using platform::ReadControlProperty;
using platform::WriteControlProperty;
using resolver::kMainWindowId;

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

// Control names in GBK, written out byte by byte.
constexpr std::string_view kLinkBox = "\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7";                      // 下载地址
constexpr std::string_view kResultBox = "\xC0\xB6\xD7\xE0\xD4\xC6\xB7\xB5\xBB\xD8\xBD\xE1\xB9\xFB";  // 蓝奏云返回结果
constexpr std::string_view kCarrierBox = "\xC0\xB6\xD7\xE0\xD4\xC6\xBD\xE2\xCE\xF6\xBD\xE1\xB9\xFB";  // 蓝奏云解析结果
constexpr std::string_view kApiBox = "API\xD1\xA1\xD4\xF1\xBF\xF2";                           // API选择框
constexpr std::string_view kLanzouCloud = "\xC0\xB6\xD7\xE0\xD4\xC6";                         // 蓝奏云

class ControlPropertiesTest : public test_support::MainWindowTest {};

TEST_F(ControlPropertiesTest, ReadGivesTheTextAsTheControlHoldsItInGbk) {
  struct Case {
    std::string_view control;
    int property;
    QString shown;  // put into the control as the user would see it
    std::string expected;
  } cases[] = {
      {kLinkBox, kEditBoxText, QStringLiteral(u"https://pan.example/蓝奏云"), "https://pan.example/" + std::string(kLanzouCloud)},
      {kLinkBox, kEditBoxText, QStringLiteral("   "), "   "},
      {kResultBox, kEditBoxText, QStringLiteral(u"第一行\n第二行"), "\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xB5\xDA\xB6\xFE\xD0\xD0"},
      {kCarrierBox, kEditBoxText, QStringLiteral("http://hidden"), "http://hidden"},
      {kApiBox, kDropDownCurrentText, QStringLiteral(u"https://api.example/蓝奏云?url="),
       "https://api.example/" + std::string(kLanzouCloud) + "?url="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    QObject* control = platform::FindControl(kMainWindowId, c.control);
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(c.shown);
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) box->setPlainText(c.shown);
    if (auto* list = qobject_cast<QComboBox*>(control)) list->setEditText(c.shown);
    EXPECT_EQ(ReadControlProperty(kMainWindowId, c.control, c.property).View(), c.expected);
  }
}

TEST_F(ControlPropertiesTest, AnEmptyTextReadsAsTheMissingText) {
  Find<QLineEdit>(QStringLiteral(u"下载地址"))->clear();
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kLinkBox, kEditBoxText).IsMissing());
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kResultBox, kEditBoxText).IsMissing());
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kCarrierBox, kEditBoxText).IsMissing());
}

TEST_F(ControlPropertiesTest, OnlyTheTextPropertiesOfExistingControlsReadAsTexts) {
  // Property 8 of a drop-down list is its style, and property 9 of an edit box is no text.
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kApiBox, kEditBoxText).IsMissing());
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kLinkBox, kDropDownCurrentText).IsMissing());
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, "no such control", kEditBoxText).IsMissing());
  EXPECT_TRUE(ReadControlProperty(kMainWindowId + 1, kLinkBox, kEditBoxText).IsMissing());
}

TEST_F(ControlPropertiesTest, FindBalloonTipGivesOnlyTheBalloonTipControl) {
  const std::string_view tipName = platform::Constants().balloonTipName;
  EXPECT_EQ(platform::FindBalloonTip(kMainWindowId, tipName), Find<platform::BalloonTip>(QStringLiteral(u"气球提示框")));
  EXPECT_NE(platform::FindBalloonTip(kMainWindowId, tipName), nullptr);
  EXPECT_EQ(platform::FindBalloonTip(kMainWindowId, kLinkBox), nullptr);
  EXPECT_EQ(platform::FindBalloonTip(kMainWindowId + 1, tipName), nullptr);
}

TEST_F(ControlPropertiesTest, WriteReplacesTheWholeTextAndLeavesTheFocusWhereItWas) {
  auto* resultBox = Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"));
  resultBox->setFocus();
  PressKey(Qt::Key_X);
  PressKey(Qt::Key_Return);
  PressKey(Qt::Key_Y);
  Find<QLineEdit>(QStringLiteral(u"下载地址"))->setFocus();

  const std::string link = "http://dl.example/" + std::string(kLanzouCloud) + "\r\nnext";
  WriteControlProperty(kMainWindowId, kResultBox, kEditBoxText, link);
  EXPECT_EQ(resultBox->toPlainText(), QStringLiteral(u"http://dl.example/蓝奏云\nnext"));
  EXPECT_EQ(ReadControlProperty(kMainWindowId, kResultBox, kEditBoxText).View(), link);
  EXPECT_EQ(FocusedControl(), QStringLiteral(u"下载地址"));

  WriteControlProperty(kMainWindowId, kResultBox, kEditBoxText, {});
  EXPECT_TRUE(resultBox->toPlainText().isEmpty());
}

TEST_F(ControlPropertiesTest, BoxesTakeTextsOfAnyLength) {
  const std::string longLink = "http://dl.example/" + std::string(70000, 'a');
  WriteControlProperty(kMainWindowId, kCarrierBox, kEditBoxText, longLink);
  EXPECT_EQ(ReadControlProperty(kMainWindowId, kCarrierBox, kEditBoxText).View(), longLink);

  auto* apiField = Find<QComboBox>(QStringLiteral(u"API选择框"))->lineEdit();
  apiField->setText(QString(40000, QLatin1Char('b')));
  EXPECT_EQ(ReadControlProperty(kMainWindowId, kApiBox, kDropDownCurrentText).View().size(), 40000u);
}

// A direct link can run on for megabytes without a blank; the box wraps it at the right
// edge wherever that falls, gives it back whole and lets the user edit it.
TEST_F(ControlPropertiesTest, ALongResultWithoutABreakPointWrapsAnywhereAndStaysEditable) {
  std::string result = "http";
  while (result.size() < (std::size_t{4} << 20)) result += "abcd0123";
  WriteControlProperty(kMainWindowId, kResultBox, kEditBoxText, result);
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kResultBox, kEditBoxText).View() == result);

  auto* resultBox = Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"));
  const QTextLayout& layout = *resultBox->document()->firstBlock().layout();
  const QString shown = resultBox->toPlainText();
  const QFontMetricsF metrics(resultBox->font());
  ASSERT_GT(layout.lineCount(), 1000);
  for (int i = 0; i + 1 < layout.lineCount(); ++i) {
    // Each line ends where the next character would cross the right edge.
    const QTextLine line = layout.lineAt(i);
    const QChar next = shown.at(line.textStart() + line.textLength());
    const bool fits = line.naturalTextWidth() <= line.width();
    const bool nextWouldCross = line.naturalTextWidth() + metrics.horizontalAdvance(next) > line.width();
    if (!fits || !nextWouldCross) {
      ADD_FAILURE() << "line " << i << " of " << line.textLength() << " characters, " << line.naturalTextWidth()
                    << " of " << line.width() << " pixels wide";
      break;
    }
  }

  resultBox->setFocus();
  EXPECT_EQ(resultBox->textCursor().position(), 0);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(resultBox->textCursor().position(), layout.lineAt(0).textLength());
  PressKey(Qt::Key_End, Qt::ControlModifier);
  EXPECT_TRUE(resultBox->viewport()->rect().contains(resultBox->cursorRect()));
  PressKey(Qt::Key_Z);
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kResultBox, kEditBoxText).View() == result + "z");
  PressKey(Qt::Key_Backspace);
  PressKey(Qt::Key_Backspace);
  result.pop_back();
  EXPECT_TRUE(ReadControlProperty(kMainWindowId, kResultBox, kEditBoxText).View() == result);
}

TEST_F(ControlPropertiesTest, PickingTheListEntryAfterAnEditPutsTheApiBaseBack) {
  auto* apiBox = Find<QComboBox>(QStringLiteral(u"API选择框"));
  const std::string apiBase(ReadControlProperty(kMainWindowId, kApiBox, kDropDownCurrentText).View());
  apiBox->lineEdit()->selectAll();
  PressKey(Qt::Key_Z);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(ReadControlProperty(kMainWindowId, kApiBox, kDropDownCurrentText).View(), "z");

  apiBox->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return apiBox->view()->isVisible(); }));
  apiBox->view()->setCurrentIndex(apiBox->model()->index(0, 0));
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !apiBox->view()->isVisible(); }));
  EXPECT_EQ(ReadControlProperty(kMainWindowId, kApiBox, kDropDownCurrentText).View(), apiBase);
  EXPECT_EQ(apiBox->count(), 1);
}

}  // namespace
