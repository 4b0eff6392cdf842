#include "platform/controls/balloon_tip.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTest>
#include <QToolTip>
#include <functional>

#include "application_environment.h"
#include "colour_checks.h"
#include "platform/gbk/gbk_codec.h"
#include "platform/text/constant_area.h"

namespace platform {
namespace {

// Registered during static initialisation, so that the environment is set up before the first test
// runs. GoogleTest takes ownership of it.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

using test_support::NineToOne;

const QColor kBeneath{40, 90, 160};  // the stand-in main window's face

// Stands in for the copy icon: shows a tip at the press and, like a picture box, leaves the
// press to its parent.
class CopyIcon : public QWidget {
 public:
  using QWidget::QWidget;
  BalloonTip* tip = nullptr;
  bool tipShowingAtPress = false;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      // Noted before the new tip is shown, so a test can tell whether the old one was already gone
      // when the press arrived.
      tipShowingAtPress = tip->TipWindow().isVisible();
      const QPoint at = event->globalPosition().toPoint();
      ShowBalloonTip(tip, at.x(), at.y(), Constants().copiedTip, -1);
    }
    // Ignoring the press makes Qt pass it on to the parent, so one press is delivered twice: to
    // the icon, then to the window.
    event->ignore();
  }
  // A press that completes a double-click is no press for the icon.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->ignore(); }
};

// Stands in for the main window: one colour, a box with the focus, the copy icon.
class StandInWindow : public QWidget {
 public:
  StandInWindow() {
    QPalette face = palette();
    face.setColor(QPalette::Window, kBeneath);
    setPalette(face);
    setAutoFillBackground(true);
    box.setGeometry(10, 10, 200, 24);
    box.setContextMenuPolicy(Qt::NoContextMenu);  // a menu would take the focus window
    icon.setGeometry(464, 104, 16, 24);
  }
  // As members, the box and the icon are destroyed before the QWidget base and leave its list of
  // children first, so they are not deleted twice.
  QLineEdit box{this};
  CopyIcon icon{this};
  int pressesReached = 0;

 protected:
  void mousePressEvent(QMouseEvent* /*event*/) override { ++pressesReached; }
};

// Its members are public because the lambdas in the hiding table work on the fixture from outside.
class BalloonTipTest : public testing::Test {
 public:
  void SetUp() override {
    window_.setGeometry(100, 100, 515, 303);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    Activate();
    window_.box.setFocus();
    window_.icon.tip = tip_;
  }

  void Activate() {
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  static void Deactivate() {
    // A null window tells Qt that no window of the program is active any more. The event may be
    // queued, so processEvents delivers it before the test goes on.
    QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
  }

  QWindow* Window() { return window_.windowHandle(); }
  QWidget& TipWindow() { return tip_->TipWindow(); }
  bool Showing() { return TipWindow().isVisible(); }

  void ShowTip(QPoint at = {300, 200}) {
    ASSERT_TRUE(ShowBalloonTip(tip_, at.x(), at.y(), Constants().copiedTip, -1));
    ASSERT_TRUE(Showing());
  }

  void Wheel(QPoint angleDelta) {
    // Goes in where the platform would report it. The empty point is the pixel delta; the angle
    // delta counts eighths of a degree, 120 being one usual notch.
    QWindowSystemInterface::handleWheelEvent(Window(), QPointF(50, 50), window_.mapToGlobal(QPointF(50, 50)),
                                             QPoint(), angleDelta);
    QCoreApplication::processEvents();
  }

  QPoint IconPoint(QPoint withinIcon = {8, 12}) { return window_.icon.geometry().topLeft() + withinIcon; }

  // Where the tip's window goes for a tip above and right of the point.
  QPoint TipWindowPlaceFor(QPoint point) { return {point.x() - 16, point.y() - TipWindow().height() + 4}; }

  // Declared before tip_, whose initialiser is handed this window and needs it constructed.
  StandInWindow window_;
  BalloonTip* tip_ = new BalloonTip(&window_);
};

// Declared ahead because NextInput's action takes the fixture, while the fixture's Check takes a
// NextInput.
class BalloonTipHidingTest;

struct NextInput {
  const char* what;
  std::function<void(BalloonTipHidingTest&)> act;
  bool takesTipAway;
};

class BalloonTipHidingTest : public BalloonTipTest {
 public:
  // Shows a fresh tip, performs one input and checks whether the tip is gone. A hiding may arrive
  // late, so it is waited for, and the wait ends as soon as the tip goes; a tip that should stay
  // is looked at after a short pause.
  void Check(const NextInput& input) {
    SCOPED_TRACE(input.what);
    // The row that deactivates the program leaves no focus window, and the next row would start
    // from that state without this.
    if (QGuiApplication::focusWindow() != Window()) Activate();
    window_.box.setFocus();
    ShowTip();
    input.act(*this);
    if (input.takesTipAway) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !Showing(); }));
    } else {
      QTest::qWait(20);  // room for a wrong hiding to come
      EXPECT_TRUE(Showing());
    }
  }

  // The point (20, 6) lies within the tip's body, clear of its rounded corner.
  void ClickOnTip(Qt::MouseButton button) { QTest::mouseClick(TipWindow().windowHandle(), button, {}, {20, 6}); }
  void Click(Qt::MouseButton button, QPoint at = {300, 250}) { QTest::mouseClick(Window(), button, {}, at); }
  void Release(Qt::MouseButton button) { QTest::mouseRelease(Window(), button, {}, {300, 250}); }
  void Key(Qt::Key key) { QTest::keyClick(Window(), key); }
};

TEST_F(BalloonTipHidingTest, TakenAwayByPressesKeysWheelAndDeactivationOnly) {
  int shortcutsTaken = 0;
  // Checks a key that a shortcut consumes, which the focused box does not get as an ordinary key
  // press.
  QShortcut shortcut(QKeySequence(Qt::Key_F2), &window_);
  QObject::connect(&shortcut, &QShortcut::activated, [&shortcutsTaken] { ++shortcutsTaken; });

  const NextInput inputs[] = {
      {"left click on the window", [](auto& t) { t.Click(Qt::LeftButton); }, true},
      {"right click on a box", [](auto& t) { t.Click(Qt::RightButton, {20, 20}); }, true},
      {"middle click", [](auto& t) { t.Click(Qt::MiddleButton); }, true},
      {"left click on the tip", [](auto& t) { t.ClickOnTip(Qt::LeftButton); }, true},
      {"right click on the tip", [](auto& t) { t.ClickOnTip(Qt::RightButton); }, true},
      {"double-click on a box", [](auto& t) { QTest::mouseDClick(&t.window_.box, Qt::LeftButton); }, true},
      {"press on the frame",
       [](auto& t) {
         // A press on the frame is built by hand and sent straight to the window; y -10 lies above
         // the client area.
         QMouseEvent press(QEvent::NonClientAreaMouseButtonPress, QPointF(5, -10), t.window_.mapToGlobal(QPointF(5, -10)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&t.window_, &press);
       },
       true},
      {"a letter typed", [](auto& t) { t.Key(Qt::Key_A); }, true},
      {"Esc", [](auto& t) { t.Key(Qt::Key_Escape); }, true},
      {"Alt alone", [](auto& t) { t.Key(Qt::Key_Alt); }, true},
      {"F10", [](auto& t) { t.Key(Qt::Key_F10); }, true},
      {"a key a shortcut takes", [](auto& t) { t.Key(Qt::Key_F2); }, true},
      {"wheel turned up", [](auto& t) { t.Wheel({0, 120}); }, true},
      {"wheel turned down", [](auto& t) { t.Wheel({0, -120}); }, true},
      {"program deactivated", [](auto&) { Deactivate(); }, true},
      {"horizontal wheel", [](auto& t) { t.Wheel({120, 0}); }, false},
      {"mouse moved over window and tip",
       [](auto& t) {
         QTest::mouseMove(t.Window(), {290, 190});
         QTest::mouseMove(t.TipWindow().windowHandle(), {20, 6});
       },
       false},
      {"button released", [](auto& t) { t.Release(Qt::LeftButton); }, false},
      {"side button clicked", [](auto& t) { t.Click(Qt::BackButton); }, false},
      {"time passing", [](auto&) { QTest::qWait(300); }, false},
  };
  for (const NextInput& input : inputs) Check(input);
  // Taking the tip away must not swallow the key: the shortcut still ran, and just once.
  EXPECT_EQ(shortcutsTaken, 1);
}

TEST_F(BalloonTipHidingTest, WheelWhileTheProgramIsInactiveLeavesTheTip) {
  // Deactivating comes first, since it would itself take a showing tip away.
  Deactivate();
  ShowTip();
  Wheel({0, 120});
  EXPECT_TRUE(Showing());
}

// The icon shows the tip and then ignores the press, which goes on to the window. This second
// delivery of the same press must not hide the tip it has just brought up.
TEST_F(BalloonTipTest, ThePressThatShowsTheTipLeavesItOnItsWayUp) {
  QTest::mousePress(Window(), Qt::LeftButton, {}, IconPoint());
  EXPECT_EQ(window_.pressesReached, 1);  // the filter saw the press again, on the window
  EXPECT_TRUE(Showing());
  EXPECT_EQ(TipWindow().pos(), TipWindowPlaceFor(window_.mapToGlobal(IconPoint())));
}

TEST_F(BalloonTipTest, ASecondPressOnTheIconTakesTheFirstTipAwayBeforeTheNext) {
  QTest::mouseClick(Window(), Qt::LeftButton, {}, IconPoint({2, 2}));
  ASSERT_TRUE(Showing());
  // Pressed at another spot of the icon than before, so that the position checked below can belong
  // to the second tip alone.
  QTest::mousePress(Window(), Qt::LeftButton, {}, IconPoint({12, 20}));
  EXPECT_FALSE(window_.icon.tipShowingAtPress);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(TipWindow().pos(), TipWindowPlaceFor(window_.mapToGlobal(IconPoint({12, 20}))));
}

TEST_F(BalloonTipTest, APressWhereThePointerStandsReachesTheIconAgain) {
  const QPoint point = window_.mapToGlobal(IconPoint());
  ShowTip(point);
  // Mouse input outside a window's mask goes to what lies beneath. Leaving the point's own pixel
  // out of the mask lets another press there reach the icon.
  const QRegion mask = TipWindow().mask();
  EXPECT_FALSE(mask.contains(TipWindow().mapFromGlobal(point)));
  EXPECT_TRUE(mask.contains(TipWindow().mapFromGlobal(point + QPoint(0, -2))));  // the stem just above it
}

TEST_F(BalloonTipTest, ADoubleClickOnTheIconLeavesNoTip) {
  // The first press shows a tip. The one that completes the double-click takes it away, and the
  // icon shows no new tip for it.
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, IconPoint());
  EXPECT_FALSE(Showing());
}

TEST_F(BalloonTipTest, ShowingTakesNeitherActivationNorFocus) {
  ShowTip();
  // Gives a wrongly requested activation time to arrive before the checks.
  QTest::qWait(20);
  EXPECT_EQ(QApplication::activeWindow(), &window_);
  EXPECT_EQ(QGuiApplication::focusWindow(), Window());
  EXPECT_EQ(QApplication::focusWidget(), &window_.box);
  EXPECT_EQ(TipWindow().windowType(), Qt::ToolTip);
  EXPECT_TRUE(TipWindow().windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(TipWindow().testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(TipWindow().cursor().shape(), Qt::ArrowCursor);
}

// Counts over the whole program, so it also finds a tip window left behind that TipWindow() no
// longer refers to.
int VisibleTipWindows() {
  int count = 0;
  for (const QWidget* widget : QApplication::topLevelWidgets()) count += widget->isVisible() && widget->windowType() == Qt::ToolTip;
  return count;
}

TEST_F(BalloonTipTest, EachShowReplacesTheTipOfItsControl) {
  ShowTip({300, 200});
  ShowTip({250, 180});
  EXPECT_EQ(VisibleTipWindows(), 1);
  EXPECT_EQ(TipWindow().pos(), TipWindowPlaceFor({250, 180}));
}

TEST_F(BalloonTipTest, EmptyTextShowsNoTipButTakesTheOldOneAway) {
  ShowTip();
  // Counts as success although nothing shows, unlike the call without a control, which returns
  // false.
  EXPECT_TRUE(ShowBalloonTip(tip_, 300, 200, Constants().emptyText, -1));
  EXPECT_FALSE(Showing());
}

TEST_F(BalloonTipTest, WithoutAControlNothingShows) {
  EXPECT_FALSE(ShowBalloonTip(nullptr, 300, 200, Constants().copiedTip, -1));
  EXPECT_EQ(VisibleTipWindows(), 0);
}

TEST_F(BalloonTipTest, NoIconIndexShowsAnIcon) {
  ShowTip();
  // Taken with index -1. The second show has the same place and text, so an icon drawn for index 0
  // would make the two pictures differ.
  const QImage withoutIcon = TipWindow().grab().toImage();
  ASSERT_TRUE(ShowBalloonTip(tip_, 300, 200, Constants().copiedTip, 0));
  EXPECT_EQ(TipWindow().grab().toImage(), withoutIcon);
}

TEST_F(BalloonTipTest, AutoHideTakesTheTipAwayByItself) {
  ASSERT_TRUE(ShowBalloonTip(tip_, 300, 200, Constants().copiedTip, -1, true));
  // The limit of ten seconds only bounds a failing run; the wait ends as soon as the tip has gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Showing(); }, 10000));
}

TEST_F(BalloonTipTest, EachShowStoresItsOwnAutoHide) {
  ASSERT_TRUE(ShowBalloonTip(tip_, 300, 200, Constants().copiedTip, -1, true));
  ShowTip();
  // Has to outlast the auto-hide delay, or a timer left over from the first show would not be
  // noticed.
  QTest::qWait(3500);
  EXPECT_TRUE(Showing());
}

// The colour under the shadow at its full strength, 96 parts of 255 black. For kBeneath, 40, 90
// and 160 become 24, 56 and 99, since the integer division drops the remainder.
QColor Shadowed(QColor beneath) {
  const auto dark = [](int c) { return c * (255 - 96) / 255; };
  return QColor(dark(beneath.red()), dark(beneath.green()), dark(beneath.blue()));
}

void ExpectColour(const QImage& image, QPoint at, QColor expected) {
  const QColor seen = image.pixelColor(at);
  EXPECT_TRUE(test_support::NearColour(seen, expected)) << "at " << at.x() << "," << at.y() << ": " << seen.name().toStdString() << " for "
                     << expected.name().toStdString();
}

TEST_F(BalloonTipTest, LooksAsDrawnOverWhatLayBeneath) {
  ShowTip({300, 200});
  const QImage image = TipWindow().grab().toImage();
  const QColor body = QToolTip::palette().color(QPalette::ToolTipBase);
  const QColor border = QToolTip::palette().color(QPalette::ToolTipText);
  const int width = TipWindow().width() - 5;  // the body's; the window adds the shadow
  // Takes off 3 rows of shadow and 17 of stem, which are the 16 between body and point and the
  // point's own row. TipWindowPlaceFor adds 4 for the same reason: the window's height less 4 is
  // the body's height plus 16.
  const int height = TipWindow().height() - 3 - 17;
  const QPoint tip(16, height + 16);
  // 宋体 is not installed here: the Song-style face of the project's CJK fonts stands in, at 9 points.
  QFont song(QStringLiteral("Noto Serif CJK SC"));
  song.setPointSize(9);
  EXPECT_EQ(QSize(width, height), BalloonTipBodySize(GbkToUnicode(Constants().copiedTip), song));

  // Row 1 lies above the start of the shadow, so the body covers the plain face here. At (50, 7)
  // the shadow lies beneath the body as well, and the expected mix starts from the shadowed
  // colour.
  ExpectColour(image, {10, 1}, NineToOne(body, kBeneath));
  ExpectColour(image, {50, 0}, NineToOne(border, kBeneath));
  ExpectColour(image, {0, 10}, NineToOne(border, kBeneath));
  ExpectColour(image, {50, 7}, NineToOne(body, Shadowed(kBeneath)));
  ExpectColour(image, tip, NineToOne(border, kBeneath));
  ExpectColour(image, tip + QPoint(0, 1), kBeneath);
  ExpectColour(image, tip + QPoint(1, 0), kBeneath);
  ExpectColour(image, {0, 0}, kBeneath);  // outside the rounded corner
  // Two columns right of the body, halfway down, there is shadow alone. In row 1 of the same
  // column there is none yet, because the shadow is also moved down.
  ExpectColour(image, {width + 2, height / 2}, Shadowed(kBeneath));
  ExpectColour(image, {width + 2, 1}, kBeneath);

  // The text's ink keeps the margin of 12 on every side and begins right there.
  QRect ink;
  for (int y = 4; y < height - 4; ++y) {  // within the border, rounded corners and all
    for (int x = 4; x < width - 4; ++x) {
      // Uniting with the null rectangle gives the pixel itself, so `ink` grows from nothing into
      // the bounding box of the dark pixels.
      if (image.pixelColor(x, y).lightness() < 100) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(12, 12, width - 24, height - 24).contains(ink)) << ink.x() << "," << ink.y() << " "
                                                                   << ink.width() << "x" << ink.height();
  // Allows 2 columns and 3 rows of slack past the margin of 12, so a text pushed further in fails.
  EXPECT_LE(ink.left(), 14);
  EXPECT_LE(ink.top(), 15);
}

TEST_F(BalloonTipTest, KeepsTheTooltipColoursAsTheyStoodWhenItWasMade) {
  const QPalette saved = QToolTip::palette();
  QPalette first = saved;
  first.setColor(QPalette::ToolTipBase, QColor(200, 230, 250));
  first.setColor(QPalette::ToolTipText, QColor(120, 0, 0));
  QToolTip::setPalette(first);
  // Made while the first palette is in force. The fixture's tip will not do, as it was made before
  // the palette changed.
  BalloonTip control(&window_);
  QPalette later = saved;
  later.setColor(QPalette::ToolTipBase, Qt::green);
  later.setColor(QPalette::ToolTipText, Qt::blue);
  QToolTip::setPalette(later);

  ASSERT_TRUE(ShowBalloonTip(&control, 300, 200, Constants().copiedTip, -1));
  const QImage image = control.TipWindow().grab().toImage();
  // The palette belongs to the whole program, so it is put back for the tests that follow; the
  // picture has already been taken.
  QToolTip::setPalette(saved);
  ExpectColour(image, {10, 1}, NineToOne(QColor(200, 230, 250), kBeneath));
  ExpectColour(image, {50, 0}, NineToOne(QColor(120, 0, 0), kBeneath));
}

}  // namespace
}  // namespace platform
