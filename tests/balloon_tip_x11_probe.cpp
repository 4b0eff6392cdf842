// Shows balloon tips on a real X display and takes screenshots of them, for
// balloon_tip_x11_test. Argument: the folder for the screenshots. Prints the tooltip
// colours, "look body=#rrggbb border=#rrggbb", then one line per step:
// "name shown=0|1 active=0|1 focus=0|1 pointer=x,y window=x,y,w,h". Tips go away
// before each new place by real input: a key, then a click.
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolTip>
#include <cstdio>

#include "platform/controls/balloon_tip.h"
#include "platform/desktop/mouse_position.h"
#include "platform/runtime/application_framework.h"
#include "platform/text/constant_area.h"

namespace {

// A stand-in main window in one colour, with a box that holds the focus, and its tip control.
class Probe {
 public:
  explicit Probe(QString folder) : folder_(std::move(folder)) {
    QPalette face = window_.palette();
    face.setColor(QPalette::Window, QColor(40, 90, 160));
    window_.setPalette(face);
    window_.setGeometry(254, 232, 515, 303);  // centred on the test display
    box_.setGeometry(10, 10, 200, 24);
  }

  bool Start() {
    window_.show();
    window_.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_)) return false;
    box_.setFocus();
    QTest::qWait(200);
    const QPalette look = QToolTip::palette();
    std::printf("look body=%s border=%s\n", qPrintable(look.color(QPalette::ToolTipBase).name()),
                qPrintable(look.color(QPalette::ToolTipText).name()));
    return true;
  }

  QPoint InWindow(QPoint local) const { return window_.mapToGlobal(local); }

  // Moves the pointer and shows the tip there, with a screenshot before and after.
  void ShowAtPointer(const char* name, QPoint pointer) {
    QCursor::setPos(pointer);
    QTest::qWait(100);
    Screenshot(QString::fromLatin1(name) + "-before");
    platform::ShowBalloonTip(tip_, platform::MouseScreenX(), platform::MouseScreenY(), platform::Constants().copiedTip,
                             -1);
    QTest::qWait(300);
    Screenshot(QString::fromLatin1(name) + "-after");
    Report(name);
  }

  // Gives the display input as a user would, through the X server.
  void Input(const char* name, const QStringList& xdotool) {
    QProcess::execute(QStringLiteral("xdotool"), xdotool);
    QTest::qWait(300);
    Report(name);
  }

  void Report(const char* name) const {
    const QWidget& tipWindow = tip_->TipWindow();
    const QRect place = tipWindow.geometry();
    std::printf("%s shown=%d active=%d focus=%d pointer=%d,%d window=%d,%d,%d,%d\n", name, tipWindow.isVisible(),
                QApplication::activeWindow() == &window_, QApplication::focusWidget() == &box_,
                platform::MouseScreenX(), platform::MouseScreenY(), place.x(), place.y(), place.width(),
                place.height());
    std::fflush(stdout);
  }

 private:
  void Screenshot(const QString& name) const {
    QProcess::execute(QStringLiteral("import"), {"-window", "root", folder_ + "/" + name + ".png"});
  }

  QString folder_;
  QWidget window_;
  QLineEdit box_{&window_};
  platform::BalloonTip* tip_ = new platform::BalloonTip(&window_);
};

// Gives the keyboard focus to a window of another program, which deactivates this one.
bool TurnToAnotherProgram(QProcess& other) {
  other.start(QStringLiteral("xmessage"), {"-geometry", "+20+650", "another program"});
  if (!other.waitForStarted()) return false;
  return QProcess::execute(QStringLiteral("xdotool"),
                           {"search", "--sync", "--class", "Xmessage", "windowfocus", "--sync", "%1"}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QApplication> application = platform::CreateApplicationObject();
  QApplication::setCursorFlashTime(0);  // a steady caret keeps the screenshots comparable
  if (argc != 2) return 2;
  Probe probe(QString::fromLocal8Bit(argv[1]));
  if (!probe.Start()) return 3;

  probe.ShowAtPointer("icon", probe.InWindow({472, 116}));
  probe.ShowAtPointer("again", probe.InWindow({472, 116}));
  probe.Input("key", {"key", "shift"});
  probe.ShowAtPointer("right", {1019, 300});
  probe.Input("click", {"mousemove", "500", "400", "click", "1"});
  probe.ShowAtPointer("top", {300, 10});

  QProcess other;
  if (!TurnToAnotherProgram(other)) return 4;
  QTest::qWait(1000);
  probe.Report("deactivated");
  other.kill();
  other.waitForFinished();
  return 0;
}
