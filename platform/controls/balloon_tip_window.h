#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

#include "platform/controls/balloon_tip_placement.h"

namespace platform {

// What a tip looks like, fixed when its control is made.
struct BalloonTipLook {
  QColor body;
  QColor border;
  QFont font;
};

// Pixels of empty body between the text and each side of the body.
inline constexpr int kBalloonTipMargin = 12;

// The body size for a text: its extent in the look's font plus the margin on every side.
[[nodiscard]] QSize BalloonTipBodySize(const QString& text, const QFont& font);

// The tip's own window: no frame, no taskbar entry, never active, above ordinary windows.
// Without a compositing manager it cannot be translucent, so it blends the tip and its
// shadow over a snapshot of the screen beneath, taken as it is shown.
class BalloonTipWindow : public QWidget {
 public:
  BalloonTipWindow();

  // Shows the text in a tip at the placement, in place of whatever it showed before.
  void ShowTip(const BalloonTipPlacement& placement, const QString& text, const BalloonTipLook& look);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  [[nodiscard]] QImage Beneath(QRect area, const QRegion& covered) const;
  void ForgetLastCover();

  QImage beneath_;   // the screen under the window before it showed
  QImage shadow_;    // black, as opaque as the shadow darkens
  QImage balloon_;   // body, border and text; transparent around them
  QRegion covered_;  // the screen pixels the window takes, in screen coordinates
  // Until the program gets back to its event loop, nothing has redrawn what a hidden
  // tip uncovered: the screen still shows the tip there.
  bool uncoveredUnpainted_ = false;
};

}  // namespace platform
