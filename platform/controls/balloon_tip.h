#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <memory>
#include <string_view>

#include "platform/controls/balloon_tip_window.h"
#include "platform/controls/show_balloon_tip.h"

class QMouseEvent;
class QWidget;

namespace platform {

// The balloon-tip control of a window: no visible part until a tip is shown. It takes the
// tooltip colours as they stand when it is made. A showing tip goes away at the next mouse
// press or double-click anywhere in the program (tip included), key press, vertical wheel
// turn while the program is active, loss of activation, or show; it sees each of them before
// the program handles it.
class BalloonTip : public QObject {
  Q_OBJECT

 public:
  explicit BalloonTip(QWidget* window);
  ~BalloonTip() override;

  // The tip's own window, hidden while no tip shows; for looking at it.
  [[nodiscard]] QWidget& TipWindow() const noexcept { return *tipWindow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend bool ShowBalloonTip(BalloonTip* tip, int x, int y, std::string_view text, int iconIndex, bool autoHide);

  // One press as the program takes it in; it reaches the filter once for each object it passes.
  struct Press {
    QEvent::Type type = QEvent::None;
    Qt::MouseButton button = Qt::NoButton;
    quint64 timestamp = 0;
    QPointF globalPosition;
    friend bool operator==(const Press&, const Press&) = default;
  };

  void Show(QPoint point, const QString& text, bool autoHide);
  void Hide();
  bool IsNewPress(const QMouseEvent& event);
  void OnApplicationStateChanged(Qt::ApplicationState state);

  BalloonTipLook look_;
  std::unique_ptr<BalloonTipWindow> tipWindow_;
  QTimer autoHideTimer_;
  Press lastPress_;
};

}  // namespace platform
