/*
 * Drives the main window with simulated input and checks its geometry, contents, drawing, focus,
 * keyboard and mouse handling, and how it closes. Tests on the MainWindowTest fixture look
 * controls up by object name with Find, act through Click and PressKey, and read what the handlers
 * recorded from Calls(). Closing may finish only after further events, so those tests wait for
 * Window() to become null. The drawing tests grab widgets into images and compare pixels with
 * palette colours or with a picture computed here.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/art/embedded_art.h"
#include "application_environment.h"
#include "main_window_fixture.h"
#include "platform/controls/balloon_tip.h"
#include "platform/text/constant_area.h"
#include "platform/window/window_geometry.h"

namespace {

using test_support::Calls;
using test_support::MainWindowTest;

// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest takes ownership of the environment and deletes it.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

// Stands in the height of a table's QRect for "whatever the control's size hint says", because
// that height depends on the installed font.
constexpr int kFollowsFont = -1;

// Half of the free space goes on each side: for 1024 x 768 that is (1024 - 515) / 2 = 254.5 and
// (768 - 303) / 2 = 232.5, cut to 254 and 232. The last case shows that the screen's own origin is
// added, as on a desktop where the primary screen is not at 0,0.
TEST(WindowGeometry, CentresOnThePrimaryScreenTruncatingTowardZero) {
  struct Case {
    QRect screen;
    QPoint expected;
  } cases[] = {
      {QRect(0, 0, 1024, 768), QPoint(254, 232)},
      {QRect(0, 0, 1920, 1080), QPoint(702, 388)},
      {QRect(0, 0, 516, 304), QPoint(0, 0)},
      // Smaller than the window: -57.5 and -1.5 are cut toward zero.
      {QRect(0, 0, 400, 300), QPoint(-57, -1)},
      {QRect(1920, 0, 1280, 1024), QPoint(1920 + 382, 360)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
    EXPECT_EQ(platform::CentredPosition(c.screen, QSize(515, 303)), c.expected);
  }
  // The margins are left, top, right, bottom: 515 - 1 - 1 = 513 and 303 - 20 - 1 = 282.
  EXPECT_EQ(platform::ClientSizeWithin(QSize(515, 303), QMargins(1, 20, 1, 1)), QSize(513, 282));
}

TEST_F(MainWindowTest, WindowHasItsFixedOuterSizeCentredWithCaptionAndIcon) {
  QWidget* window = Window();
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral(u"Orvanta-Varnel博客开源")));
  // After the fixed caption there must follow something shaped like a lower-case host name, ending
  // in a dot and letters; the exact name is left open.
  EXPECT_TRUE(QRegularExpression(QStringLiteral(u"^Orvanta-Varnel博客开源[a-z0-9.-]+\\.[a-z]+$"))
                  .match(window->windowTitle())
                  .hasMatch())
      << window->windowTitle().toStdString();

  // The offscreen platform gives windows a frame too: the client gets what it leaves.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().size() == QSize(515, 303); }))
      << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Integer division cuts toward zero just as CentredPosition does, so both agree on odd
  // differences too.
  EXPECT_EQ(window->frameGeometry().topLeft(),
            screen.topLeft() + QPoint((screen.width() - 515) / 2, (screen.height() - 303) / 2));
  // Equal minimum and maximum sizes are what stop the user from resizing the window. All three are
  // client sizes, without the frame measured above.
  EXPECT_EQ(window->minimumSize(), window->size());
  EXPECT_EQ(window->maximumSize(), window->size());

  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window->parentWidget(), nullptr);

  const QList<QSize> iconSizes = window->windowIcon().availableSizes();
  EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
  EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
  // The label and copy icon tests take the Button colour as the background they compare with, so
  // they depend on this equality.
  EXPECT_EQ(window->palette().color(QPalette::Window), window->palette().color(QPalette::Button));
}

TEST_F(MainWindowTest, ControlsStandAsDefinedInDefinitionOrder) {
  struct Case {
    const char16_t* name;
    const char* className;
    QRect rect;  // a height that follows the font is not fixed here
    bool visible;
    Qt::FocusPolicy focus;
  } cases[] = {
      {u"解析说明2", "platform::TransparentLabel", QRect(8, 8, 56, 40), true, Qt::NoFocus},
      {u"API选择框", "QComboBox", QRect(64, 20, 420, kFollowsFont), true, Qt::StrongFocus},
      {u"解析说明", "platform::TransparentLabel", QRect(24, 48, 104, 40), true, Qt::NoFocus},
      {u"下载地址", "QLineEdit", QRect(128, 60, 287, 20), true, Qt::StrongFocus},
      {u"解析按钮", "QPushButton", QRect(424, 56, 56, 24), true, Qt::StrongFocus},
      {u"解析说明1", "platform::TransparentLabel", QRect(16, 88, 104, 40), true, Qt::NoFocus},
      {u"蓝奏云返回结果", "QPlainTextEdit", QRect(64, 135, 416, 128), true, Qt::StrongFocus},
      {u"图片框3", "platform::PictureBox", QRect(464, 104, 16, 24), true, Qt::NoFocus},
      {u"蓝奏云解析结果", "QLineEdit", QRect(16, 152, 24, 20), false, Qt::StrongFocus},
  };
  // Collects the controls in table order, to be compared with their real stacking once all of them
  // are found.
  QList<QWidget*> expectedStacking;
  for (const Case& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    SCOPED_TRACE(name.toStdString());
    auto* control = Find<QWidget>(name);
    ASSERT_NE(control, nullptr);
    // The meta-object names the exact class, where a cast would also accept a subclass. A subclass
    // declared without Q_OBJECT would still report its base's name.
    EXPECT_STREQ(control->metaObject()->className(), c.className);
    EXPECT_EQ(control->parentWidget(), Window());
    EXPECT_EQ(control->pos(), c.rect.topLeft());
    EXPECT_EQ(control->width(), c.rect.width());
    // For the combo box the expected height is its own size hint; the other rows give a fixed
    // number of pixels.
    EXPECT_EQ(control->height(), c.rect.height() == kFollowsFont ? control->sizeHint().height() : c.rect.height());
    EXPECT_EQ(control->isVisible(), c.visible);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(control->focusPolicy(), c.focus);
    expectedStacking.append(control);
  }
  // Each control lies above the ones made before it.
  QList<QWidget*> stacking;
  // Qt keeps child widgets in stacking order, the last one on top, so walking children() reads the
  // order from bottom to top. Children the table does not name are skipped.
  for (QObject* child : Window()->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && expectedStacking.contains(widget)) {
      stacking.append(widget);
    }
  }
  EXPECT_EQ(stacking, expectedStacking);

  auto* tip = Find<platform::BalloonTip>(QStringLiteral(u"气球提示框"));
  ASSERT_NE(tip, nullptr);
  // As a QObject child of the window the tip is destroyed together with it.
  EXPECT_EQ(tip->parent(), Window());
}

TEST_F(MainWindowTest, ControlsStartWithTheirDefinedContents) {
  auto* apiBox = Find<QComboBox>(QStringLiteral(u"API选择框"));
  ASSERT_NE(apiBox, nullptr);
  EXPECT_TRUE(apiBox->isEditable());
  ASSERT_EQ(apiBox->count(), 1);
  // No entry is selected, yet the field shows the text of the only one: an editable combo box
  // reports the text of its field, whatever the index.
  EXPECT_EQ(apiBox->currentIndex(), -1);
  EXPECT_EQ(apiBox->currentText(), apiBox->itemText(0));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://[a-z0-9.-]+/api/lanz\\?url=$"))
                  .match(apiBox->currentText())
                  .hasMatch())
      << apiBox->currentText().toStdString();

  auto* linkBox = Find<QLineEdit>(QStringLiteral(u"下载地址"));
  ASSERT_NE(linkBox, nullptr);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://[a-z0-9.]*lanzou[a-z]?\\.com/[A-Za-z0-9]+$"))
                  .match(linkBox->text())
                  .hasMatch())
      << linkBox->text().toStdString();
  // QLineEdit::setText leaves the cursor at the end, so a start at 0 shows that it was moved back,
  // which keeps the beginning of a long link in view.
  EXPECT_EQ(linkBox->cursorPosition(), 0);
  EXPECT_FALSE(linkBox->hasSelectedText());

  auto* resultBox = Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"));
  ASSERT_NE(resultBox, nullptr);
  EXPECT_TRUE(resultBox->toPlainText().isEmpty());
  EXPECT_FALSE(resultBox->isReadOnly());
  EXPECT_EQ(resultBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(resultBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(Find<QLineEdit>(QStringLiteral(u"蓝奏云解析结果"))->text().isEmpty());

  auto* button = Find<QPushButton>(QStringLiteral(u"解析按钮"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral(u"解析"));
  // Both flags matter for Enter, which presses a default or auto-default button in a dialog; see
  // the Enter test below.
  EXPECT_FALSE(button->isDefault());
  EXPECT_FALSE(button->autoDefault());
}

TEST_F(MainWindowTest, TheResultBoxWrapsALongLinkAndShowsNoScrollBars) {
  auto* resultBox = Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"));
  // The 300 letters are far wider than the 416-pixel box and the 20 line breaks far taller than
  // its 128 pixels, so both scroll bars would have a reason to appear.
  resultBox->setPlainText(QStringLiteral("https://dl.example/") + QString(300, QLatin1Char('x')) +
                          QString(20, QLatin1Char('\n')));
  // Lets pending layout and scroll bar updates happen before they are looked at.
  QApplication::processEvents();
  // The link has no blank to break at, so it breaks anywhere at the right edge.
  EXPECT_GT(resultBox->document()->firstBlock().layout()->lineCount(), 2);
  EXPECT_FALSE(resultBox->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(resultBox->verticalScrollBar()->isVisible());
}

// How many pixels of a control show the selection colour.
int SelectionPixels(QWidget* control) {
  // Only pixels exactly equal to the active highlight colour count, so the blended edges of
  // letters are left out. Callers should therefore compare with a loose lower bound or with zero,
  // not with an exact area.
  const QImage shown = control->grab().toImage();
  const QColor highlight = control->palette().color(QPalette::Active, QPalette::Highlight);
  int count = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) count += shown.pixelColor(x, y) == highlight ? 1 : 0;
  }
  return count;
}

TEST_F(MainWindowTest, ASelectionShowsOnlyWhileItsBoxHasTheFocus) {
  auto* resultBox = Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"));
  resultBox->setPlainText(QStringLiteral("http://dl.example/file"));
  resultBox->setFocus();
  resultBox->selectAll();
  EXPECT_GT(SelectionPixels(resultBox), 50);
  Find<QWidget>(QStringLiteral(u"下载地址"))->setFocus();
  // The selection itself must survive the loss of focus; only its painting disappears. Without
  // this check a box that cleared its selection would pass as well.
  EXPECT_TRUE(resultBox->textCursor().hasSelection());
  EXPECT_EQ(SelectionPixels(resultBox), 0);
}

TEST_F(MainWindowTest, ListRowsAreOnePixelTallerThanUsual) {
  auto* apiBox = Find<QComboBox>(QStringLiteral(u"API选择框"));
  // A plain combo box with the same entry serves as the measure, which keeps the test independent
  // of font and style.
  QComboBox usual;
  usual.setEditable(true);
  usual.addItem(apiBox->itemText(0));
  EXPECT_EQ(apiBox->view()->sizeHintForRow(0), usual.view()->sizeHintForRow(0) + 1);
}

TEST_F(MainWindowTest, LabelsAndTheCopyIconTellScreenReadersWhatTheyAre) {
  struct Case {
    const char16_t* name;
    const char16_t* accessibleName;
    QAccessible::Role role;
  } cases[] = {
      {u"解析说明2", u"API接口：", QAccessible::StaticText},
      {u"解析说明", u"蓝奏云下载链接：", QAccessible::StaticText},
      {u"解析说明1", u"返回解析结果：", QAccessible::StaticText},
      {u"图片框3", u"图片框3", QAccessible::Graphic},
      {u"解析按钮", u"解析", QAccessible::Button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
    // The labels are expected to answer with their captions, while the copy icon, having no
    // caption, answers with its control name.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find(QString::fromUtf16(c.name)));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf16(c.accessibleName));
  }
}

// The pixels of a label's caption: red (pure red blended with the grey background), grey
// ones darker than the background, and any other colour.
struct LabelInk {
  int red = 0;
  int dark = 0;
  int foreign = 0;
};

LabelInk InkOf(const QImage& window, QWidget* label, QColor background) {
  LabelInk ink;
  // The label's position is relative to its parent, the window, so it can be used directly as
  // coordinates in the window's image. QRect's bottom() and right() are the last pixels inside,
  // hence the <= in the loops.
  const QRect area(label->pos(), label->size());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = window.pixelColor(x, y);
      if (pixel == background) continue;
      // Red blended over grey lowers green and blue equally: half red over a grey of 240 gives
      // about (247, 120, 120).
      if (pixel.green() == pixel.blue() && pixel.red() > pixel.green()) {
        ++ink.red;
      } else if (pixel.red() == pixel.green() && pixel.green() == pixel.blue() && pixel.red() < background.red()) {
        ++ink.dark;
      } else {
        // Collects what neither blend can produce, for example coloured fringes from subpixel text
        // smoothing or a grey lighter than the background.
        ++ink.foreign;
      }
    }
  }
  return ink;
}

TEST_F(MainWindowTest, LabelsDrawTheirCaptionsInTheirColoursOnTheWindowBackground) {
  // Grabs the whole window rather than each label, so that the labels are seen over the background
  // they let through.
  const QImage window = Window()->grab().toImage();
  const QColor face = Window()->palette().color(QPalette::Button);

  const LabelInk api = InkOf(window, Find<QWidget>(QStringLiteral(u"解析说明2")), face);
  // More than 20 pixels proves that a caption was drawn at all; the two zeros below prove that it
  // has a single colour.
  EXPECT_GT(api.red, 20);
  EXPECT_EQ(api.dark, 0);
  EXPECT_EQ(api.foreign, 0);
  for (const char16_t* name : {u"解析说明", u"解析说明1"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    const LabelInk ink = InkOf(window, Find<QWidget>(QString::fromUtf16(name)), face);
    EXPECT_GT(ink.dark, 20);
    EXPECT_EQ(ink.red, 0);
    EXPECT_EQ(ink.foreign, 0);
  }
  // One line, vertically centred: the ink of a 40-pixel label keeps off its top and bottom rows.
  QWidget* label = Find<QWidget>(QStringLiteral(u"解析说明"));
  // Rows 2 and 37 of 0 to 39 lie equally far from the two edges. A wrapped caption or one aligned
  // to the top or bottom would be likely to leave ink there.
  for (int x = 0; x < label->width(); ++x) {
    EXPECT_EQ(window.pixelColor(label->x() + x, label->y() + 2), face);
    EXPECT_EQ(window.pixelColor(label->x() + x, label->y() + 37), face);
  }
}

TEST_F(MainWindowTest, PointerIsAHandOverTheButtonAndTheCopyIcon) {
  struct Case {
    const char16_t* name;
    Qt::CursorShape shape;
  } cases[] = {
      {u"解析按钮", Qt::PointingHandCursor},
      {u"图片框3", Qt::PointingHandCursor},
      {u"解析说明2", Qt::ArrowCursor},
      {u"下载地址", Qt::IBeamCursor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
    EXPECT_EQ(Find<QWidget>(QString::fromUtf16(c.name))->cursor().shape(), c.shape);
  }
  // The pointer's shape comes from the innermost widget under it, which is the line edit inside
  // the combo box and the viewport inside the text box.
  EXPECT_EQ(Find<QComboBox>(QStringLiteral(u"API选择框"))->lineEdit()->cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"))->viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(MainWindowTest, FocusStartsInTheApiFieldAndTabCyclesBothWays) {
  EXPECT_EQ(FocusedControl(), QStringLiteral(u"API选择框"));
  // The box and its inner line edit must both report the focus; hasFocus follows a focus proxy, so
  // this does not contradict the line above.
  EXPECT_TRUE(Find<QComboBox>(QStringLiteral(u"API选择框"))->lineEdit()->hasFocus());

  // The four stops are the visible controls with a strong focus policy, in definition order, and
  // the fourth Tab comes back to the start.
  for (const char16_t* next : {u"下载地址", u"解析按钮", u"蓝奏云返回结果", u"API选择框"}) {
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), QString::fromUtf16(next));
  }
  for (const char16_t* previous : {u"蓝奏云返回结果", u"解析按钮", u"下载地址", u"API选择框"}) {
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedControl(), QString::fromUtf16(previous));
  }
  // Tab leaves the multi-line box rather than typing into it.
  EXPECT_TRUE(Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"))->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, LabelsTheCopyIconAndTheHiddenBoxNeverTakeTheFocus) {
  // Gives the focus a known place first, so that a click which moved it would be noticed.
  Find<QWidget>(QStringLiteral(u"下载地址"))->setFocus();
  for (const char16_t* name : {u"解析说明2", u"解析说明", u"解析说明1", u"图片框3"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    Click(Find<QWidget>(QString::fromUtf16(name)));
    EXPECT_EQ(FocusedControl(), QStringLiteral(u"下载地址"));
  }
  // Eight presses go round the four tab stops twice, so a hidden stop anywhere in the chain would
  // be met.
  for (int i = 0; i < 8; ++i) {
    PressKey(Qt::Key_Tab);
    EXPECT_NE(FocusedControl(), QStringLiteral(u"蓝奏云解析结果"));
  }
}

TEST_F(MainWindowTest, FocusComesBackAfterTheWindowWasDeactivated) {
  Find<QWidget>(QStringLiteral(u"解析按钮"))->setFocus();
  QWidget other;
  other.show();
  other.activateWindow();
  // Activation arrives as an event. Without this wait the main window might never have lost it,
  // and the test would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_EQ(FocusedControl(), QStringLiteral(u"解析按钮"));
}

TEST_F(MainWindowTest, EnterNeverClicksTheButtonNorMovesTheFocus) {
  // In the field Enter neither adds its text to the list nor picks the entry it matches.
  auto* apiBox = Find<QComboBox>(QStringLiteral(u"API选择框"));
  // No focus is set beforehand because the window opens with it in the API field.
  PressKey(Qt::Key_Return);
  EXPECT_EQ(apiBox->count(), 1);
  EXPECT_EQ(apiBox->currentIndex(), -1);

  for (const char16_t* name : {u"API选择框", u"下载地址", u"解析按钮"}) {
    const QString control = QString::fromUtf16(name);
    SCOPED_TRACE(control.toStdString());
    Find<QWidget>(control)->setFocus();
    PressKey(Qt::Key_Return);
    // Key_Enter with the keypad modifier is the Enter of the numeric keypad, which Qt keeps apart
    // from Key_Return.
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(FocusedControl(), control);
  }
  EXPECT_EQ(Calls().clicks, 0);

  // The multi-line box is the exception: here Enter must still type a line break.
  auto* resultBox = Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果"));
  resultBox->setFocus();
  PressKey(Qt::Key_A);
  PressKey(Qt::Key_Return);
  PressKey(Qt::Key_B);
  EXPECT_EQ(resultBox->toPlainText(), QStringLiteral("a\nb"));
}

// The roads by which a text gets into a one-line box besides typing; the visible boxes are
// tested from outside as well, the hidden one only here.
TEST_F(MainWindowTest, OneLineBoxesKeepOnlyTheFirstLineOfWhatIsPastedOrDropped) {
  // The first break is CR LF, so a filter that cut only at the line feed would leave a stray
  // carriage return behind "first".
  const QString pasted = QStringLiteral("first\r\nsecond\nthird");
  const struct {
    const char* name;
    std::function<void(QLineEdit*)> paste;
  } roads[] = {
      {"Ctrl+V", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
      {"context menu",
       [](QLineEdit* box) {
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
         QApplication::sendEvent(box, &request);
         // The menu opens without blocking, so it has to be waited for. A failed ASSERT leaves
         // only this lambda; the text comparison after it still runs and fails too.
         ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
         QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);  // "&Paste"
       }},
      {"drop",
       [&](QLineEdit* box) {
         // May live on the stack because sendEvent delivers both events before it returns.
         QMimeData dropped;
         dropped.setText(pasted);
         // Qt takes a drop only where the drag has entered.
         QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(box, &enter);
         QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(box, &drop);
         EXPECT_TRUE(drop.isAccepted());
       }},
  };
  // The combo box is represented by its inner line edit, the widget that really receives the text.
  QLineEdit* const boxes[] = {Find<QComboBox>(QStringLiteral(u"API选择框"))->lineEdit(),
                              Find<QLineEdit>(QStringLiteral(u"下载地址")),
                              Find<QLineEdit>(QStringLiteral(u"蓝奏云解析结果"))};
  for (QLineEdit* box : boxes) {
    for (const auto& road : roads) {
      SCOPED_TRACE(testing::Message() << box->parentWidget()->objectName().toStdString() << "/"
                                      << box->objectName().toStdString() << " by " << road.name);
      // Emptied before each road, or the "first" left by the previous one would let a road that
      // does nothing pass.
      box->clear();
      QGuiApplication::clipboard()->setText(pasted);
      road.paste(box);
      EXPECT_EQ(box->text(), QStringLiteral("first"));
    }
    // What the program writes stays whole.
    box->setText(pasted);
    // The cut applies to the user's input only; a text set by code keeps its line breaks even in a
    // one-line box.
    EXPECT_EQ(box->text(), pasted);
  }
}

TEST_F(MainWindowTest, SpaceOnTheButtonAndAFullClickRunTheClickHandler) {
  auto* button = Find<QPushButton>(QStringLiteral(u"解析按钮"));
  button->setFocus();
  // A push button clicks when Space is released, and PressKey must deliver both halves for the
  // count to reach 1.
  PressKey(Qt::Key_Space);
  EXPECT_EQ(Calls().clicks, 1);
  Click(button);
  EXPECT_EQ(Calls().clicks, 2);
  Click(button, Qt::RightButton);
  EXPECT_EQ(Calls().clicks, 2);

  auto* linkBox = Find<QLineEdit>(QStringLiteral(u"下载地址"));
  linkBox->setFocus();
  // The link begins with "https", so a leading blank afterwards can only be the one typed here. It
  // shows that Space goes to the focused box and not to the button.
  linkBox->setCursorPosition(0);
  PressKey(Qt::Key_Space);
  EXPECT_TRUE(linkBox->text().startsWith(QLatin1Char(' ')));
  EXPECT_EQ(Calls().clicks, 2);
}

// The label also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct EscapeCase {
  const char* label;
  const char16_t* focused;
  bool listDroppedDown;
};

// GoogleTest finds this overload through the argument's type and prints the label where it would
// otherwise dump the struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.label; }

class EscapeTest : public MainWindowTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, EscClosesTheWindowWhereverTheFocusIs) {
  Find<QWidget>(QString::fromUtf16(GetParam().focused))->setFocus();
  // An open list is a popup of its own that would normally swallow Esc just to close itself. Here
  // one press must close the window as well.
  if (GetParam().listDroppedDown) {
    auto* apiBox = Find<QComboBox>(QStringLiteral(u"API选择框"));
    apiBox->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return apiBox->view()->isVisible(); }));
  }
  // A QPointer turns null when its object is destroyed, so it tells a deleted window from one that
  // is merely hidden.
  QPointer<QWidget> window = Window();
  PressKey(Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([] { return Window() == nullptr; }));
  EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(FromEveryControl, EscapeTest,
                         testing::Values(EscapeCase{"ApiField", u"API选择框", false},
                                         EscapeCase{"LinkBox", u"下载地址", false},
                                         EscapeCase{"Button", u"解析按钮", false},
                                         EscapeCase{"ResultBox", u"蓝奏云返回结果", false},
                                         EscapeCase{"ListDroppedDown", u"API选择框", true}),
                         [](const testing::TestParamInfo<EscapeCase>& instance) { return std::string(instance.param.label); });

TEST_F(MainWindowTest, EscWithCtrlAltOrShiftLeavesTheWindowOpen) {
  for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier}) {
    PressKey(Qt::Key_Escape, modifier);
    // A close may complete only later in the event loop; the short wait gives a wrongly started
    // one the time to show.
    QTest::qWait(20);
    EXPECT_NE(Window(), nullptr);
  }
}

TEST_F(MainWindowTest, TheMessageLoopEndsWhenTheWindowHasClosed) {
  bool gaveUp = false;
  // Ends the loop with an error after 20 seconds, so that a window failing to close makes the test
  // fail instead of hang.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    gaveUp = true;
    QCoreApplication::exit(1);
  });
  giveUp.start(20000);
  // A zero timer fires only once events are processed, so Esc is pressed from inside the loop
  // started on the next line.
  QTimer::singleShot(0, [] { PressKey(Qt::Key_Escape); });
  platform::RunMessageLoop();
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(Window(), nullptr);
  // With no window left the loop does not even start.
  platform::RunMessageLoop();
}

TEST_F(MainWindowTest, ShutdownReleasesTheWindowAndFindsNothingLeftTheSecondTime) {
  QPointer<QWidget> window = Window();
  platform::ShutdownRuntime();
  EXPECT_TRUE(window.isNull());
  // Looking a control up after shutdown must give null rather than a pointer into the destroyed
  // window.
  EXPECT_EQ(platform::FindControl(resolver::kMainWindowId, platform::Constants().linkBoxName), nullptr);
  platform::ShutdownRuntime();
}

TEST_F(MainWindowTest, ACloseAskedForDuringAHandlerWaitsForItsEnd) {
  bool shownAfterClose = false;
  // Runs inside the button's click handler. The window must still exist and be visible right after
  // close(), so that the rest of a handler can go on using its controls. The flag starts as false,
  // so a handler that never ran would fail the test too.
  Calls().duringClick = [&] {
    Window()->close();
    shownAfterClose = Window() != nullptr && Window()->isVisible();
  };
  Click(Find<QWidget>(QStringLiteral(u"解析按钮")));
  EXPECT_EQ(Calls().clicks, 1);
  EXPECT_TRUE(shownAfterClose);
  // Once the handler has returned, the postponed close has to happen without being asked for
  // again.
  EXPECT_TRUE(QTest::qWaitFor([] { return Window() == nullptr; }));
}

TEST_F(MainWindowTest, LeftPressOnTheCopyIconRunsItsHandlerWithPositionAndKeyState) {
  struct Case {
    Qt::KeyboardModifiers modifiers;
    // A sum of bits: Ctrl is 1, Shift 2 and Alt 4, so all three together give 7.
    int keyState;
  } cases[] = {
      {Qt::NoModifier, 0},
      {Qt::ControlModifier, 1},
      {Qt::ShiftModifier, 2},
      {Qt::AltModifier, 4},
      {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 7},
  };
  auto* icon = Find<QWidget>(QStringLiteral(u"图片框3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyState);
    // The list grows with each press, so it is emptied to let every case expect exactly one.
    Calls().presses.clear();
    Click(icon, Qt::LeftButton, c.modifiers, QPoint(3, 21));
    ASSERT_EQ(Calls().presses.size(), 1u);
    // Position relative to the icon, then the key state. As 3 and 21 differ, swapped coordinates
    // would be noticed.
    EXPECT_EQ(Calls().presses[0], (std::array<int, 3>{3, 21, c.keyState}));
  }
}

TEST_F(MainWindowTest, OtherButtonsAndTheSecondPressOfADoubleClickRunNothing) {
  auto* icon = Find<QWidget>(QStringLiteral(u"图片框3"));
  Click(icon, Qt::RightButton);
  Click(icon, Qt::MiddleButton);
  EXPECT_TRUE(Calls().presses.empty());

  // The event goes to the native window, so the point is mapped to window coordinates; (15, 23) is
  // the last pixel of the 16 x 24 icon. A double click contains two presses, of which only the
  // first may be recorded.
  QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, {}, icon->mapTo(Window(), QPoint(15, 23)));
  ASSERT_EQ(Calls().presses.size(), 1u);
  EXPECT_EQ(Calls().presses[0], (std::array<int, 3>{15, 23, 0}));
  EXPECT_EQ(Calls().clicks, 0);
}

// The copy icon as the box must show it, worked out from the PNG on its own: composite over
// the button face, then each of the 16 x 24 pixels the area-weighted mean of what it covers.
QImage ExpectedCopyIcon(QColor face) {
  const std::span<const unsigned char> png = app::CopyIconPng();
  const QImage picture =
      QImage::fromData(png.data(), static_cast<int>(png.size())).convertToFormat(QImage::Format_RGBA8888);
  // The size in picture pixels of the area behind one shown pixel. It need not be whole: a picture
  // 36 pixels high gives cells of 1.5.
  const double cellWidth = picture.width() / 16.0;
  const double cellHeight = picture.height() / 24.0;
  QImage expected(16, 24, QImage::Format_RGB32);
  for (int cy = 0; cy < 24; ++cy) {
    for (int cx = 0; cx < 16; ++cx) {
      double sum[3] = {};
      double area = 0;
      const double top = cy * cellHeight;
      const double bottom = top + cellHeight;
      for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom)); ++y) {
        // The share of this picture row lying inside the cell. With cells 1.5 high, the cell cy =
        // 1 spans 1.5 to 3.0, so row 1 counts 0.5 and row 2 counts 1.
        const double rowWeight = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
        // Columns carry no weight of their own, which is exact as long as the picture's width is a
        // multiple of 16.
        for (int x = static_cast<int>(cx * cellWidth); x < static_cast<int>((cx + 1) * cellWidth); ++x) {
          const QColor pixel = picture.pixelColor(x, y);
          const double alpha = pixel.alpha() / 255.0;
          // Each picture pixel is blended and cut to a whole number before averaging. Black with
          // alpha 128 over a face of 240 gives 119.5, cut to 119.
          sum[0] += rowWeight * std::floor(alpha * pixel.red() + (1 - alpha) * face.red());
          sum[1] += rowWeight * std::floor(alpha * pixel.green() + (1 - alpha) * face.green());
          sum[2] += rowWeight * std::floor(alpha * pixel.blue() + (1 - alpha) * face.blue());
          area += rowWeight;
        }
      }
      // Dividing by the summed weights makes this a mean; rounding to nearest happens only here,
      // at the end.
      expected.setPixel(cx, cy, qRgb(static_cast<int>(std::lround(sum[0] / area)),
                                     static_cast<int>(std::lround(sum[1] / area)),
                                     static_cast<int>(std::lround(sum[2] / area))));
    }
  }
  return expected;
}

TEST_F(MainWindowTest, CopyIconShowsThePictureSqueezedOntoTheButtonFace) {
  auto* icon = Find<QWidget>(QStringLiteral(u"图片框3"));
  // With 16 bits or fewer a channel has steps of about 8, more than the tolerance of 2 used below.
  ASSERT_GT(icon->depth(), 16);
  const QImage shown = icon->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage expected = ExpectedCopyIcon(Window()->palette().color(QPalette::Button));
  // Stops on a wrong size, since the loops read 16 x 24 pixels from both images.
  ASSERT_EQ(shown.size(), QSize(16, 24));
  int darkPixels = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 16; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      const QRgb got = shown.pixel(x, y);
      const QRgb want = expected.pixel(x, y);
      // A difference of 2 in 255 leaves room for rounding in another order, but not for another
      // way of scaling.
      EXPECT_LE(std::abs(qRed(got) - qRed(want)), 2);
      EXPECT_LE(std::abs(qGreen(got) - qGreen(want)), 2);
      EXPECT_LE(std::abs(qBlue(got) - qBlue(want)), 2);
      // Counted on the grabbed image, so that an icon that came out blank in both images cannot
      // pass.
      if (qRed(got) < 128) ++darkPixels;
    }
  }
  // Both sheets' outlines show.
  EXPECT_GT(darkPixels, 40);
}

}  // namespace
