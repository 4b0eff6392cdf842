#include "platform/controls/balloon_tip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include "platform/controls/balloon_tip_placement.h"
#include "platform/gbk/gbk_codec.h"

namespace platform {

namespace {

constexpr int kAutoHideMs = 3000;
constexpr int kTipPointSize = 9;

// 宋体 by either of its names, else the first Song-style face that is installed. Qt's matcher
// takes the first that exists and looks at no other family; asking the font database
// whether each exists would load every installed family while the window is built.
QFont TipFont() {
  QFont font;
  font.setFamilies({QStringLiteral(u"宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Source Han Serif SC"), QStringLiteral("AR PL UMing CN")});
  font.setPointSize(kTipPointSize);
  return font;
}

BalloonTipLook CurrentLook() {
  const QPalette palette = QToolTip::palette();
  return {palette.color(QPalette::ToolTipBase), palette.color(QPalette::ToolTipText), TipFont()};
}

bool IsWatchedButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

BalloonTip::BalloonTip(QWidget* window)
    : QObject(window), look_(CurrentLook()), tipWindow_(std::make_unique<BalloonTipWindow>()) {
  autoHideTimer_.setSingleShot(true);
  autoHideTimer_.setInterval(kAutoHideMs);
  connect(&autoHideTimer_, &QTimer::timeout, this, &BalloonTip::Hide);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &BalloonTip::OnApplicationStateChanged);
  qApp->installEventFilter(this);
}

BalloonTip::~BalloonTip() = default;

bool BalloonTip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      if (IsNewPress(static_cast<const QMouseEvent&>(*event))) Hide();
      break;
    case QEvent::ShortcutOverride:  // the only sign of a key that a shortcut takes
    case QEvent::KeyPress:
      Hide();
      break;
    case QEvent::Wheel:
      if (static_cast<const QWheelEvent&>(*event).angleDelta().y() != 0 &&
          QGuiApplication::applicationState() == Qt::ApplicationActive) {
        Hide();
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// The window, then each widget the press passes on its way up, hand the filter their own
// copy of it; all copies carry the press's time and place.
bool BalloonTip::IsNewPress(const QMouseEvent& event) {
  if (!IsWatchedButton(event.button())) return false;
  const Press press{event.type(), event.button(), event.timestamp(), event.globalPosition()};
  if (press == lastPress_) return false;
  lastPress_ = press;
  return true;
}

void BalloonTip::OnApplicationStateChanged(Qt::ApplicationState state) {
  if (state != Qt::ApplicationActive) Hide();
}

void BalloonTip::Hide() {
  autoHideTimer_.stop();
  tipWindow_->hide();
}

void BalloonTip::Show(QPoint point, const QString& text, bool autoHide) {
  Hide();
  if (text.isEmpty()) return;
  const QRect bounds = QGuiApplication::primaryScreen()->virtualGeometry();
  tipWindow_->ShowTip(PlaceBalloonTip(point, BalloonTipBodySize(text, look_.font), bounds), text, look_);
  if (autoHide) autoHideTimer_.start();
}

bool ShowBalloonTip(BalloonTip* tip, int x, int y, std::string_view text, int /*iconIndex*/, bool autoHide) {
  if (tip == nullptr) return false;
  tip->Show({x, y}, GbkToUnicode(text), autoHide);
  return true;
}

}  // namespace platform
