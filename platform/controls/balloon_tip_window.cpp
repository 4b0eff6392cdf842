#include "platform/controls/balloon_tip_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include "platform/controls/balloon_tip_shape.h"

namespace platform {

namespace {

constexpr qreal kOpacity = 0.9;
constexpr int kShadowAlpha = 96;  // how dark the shadow's middle is, of 255

// What the screen shows under `area` now, in the area's pixels. A screen that cannot be
// read leaves the application's window face colour beneath.
QImage Snapshot(QRect area) {
  QScreen* screen = QGuiApplication::screenAt(area.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // With no window given, the grab counts from the screen's own corner.
  const QPoint screenOrigin = screen->geometry().topLeft();
  const QPixmap grabbed = screen->grabWindow(0, area.x() - screenOrigin.x(), area.y() - screenOrigin.y(),
                                             area.width(), area.height());
  if (grabbed.isNull()) {
    QImage face(area.size(), QImage::Format_RGB32);
    face.fill(QGuiApplication::palette().color(QPalette::Window));
    return face;
  }
  return grabbed.toImage().scaled(area.size()).convertToFormat(QImage::Format_RGB32);
}

QImage ShadowLayer(const QImage& shadow) {
  QImage layer(shadow.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < shadow.height(); ++y) {
    const uchar* strength = shadow.constScanLine(y);
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < shadow.width(); ++x) line[x] = qRgba(0, 0, 0, strength[x] * kShadowAlpha / 255);
  }
  return layer;
}

QImage BalloonLayer(const BalloonTipShape& shape, QRect textArea, const QString& text, const BalloonTipLook& look) {
  QImage layer(shape.inside.size(), QImage::Format_ARGB32_Premultiplied);
  const QRgb body = look.body.rgb();
  const QRgb border = look.border.rgb();
  for (int y = 0; y < layer.height(); ++y) {
    const uchar* inside = shape.inside.constScanLine(y);
    const uchar* outline = shape.border.constScanLine(y);
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < layer.width(); ++x) line[x] = outline[x] != 0 ? border : inside[x] != 0 ? body : 0;
  }
  QPainter painter(&layer);
  painter.setFont(look.font);
  painter.setPen(Qt::black);
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text);
  return layer;
}

// The window takes the pixels that tip or shadow cover: around them the screen shows itself.
QRegion CoveredRegion(const BalloonTipShape& shape) {
  QRegion region;
  for (int y = 0; y < shape.inside.height(); ++y) {
    const uchar* inside = shape.inside.constScanLine(y);
    const uchar* shadow = shape.shadow.constScanLine(y);
    for (int x = 0; x < shape.inside.width();) {
      if (inside[x] == 0 && shadow[x] == 0) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < shape.inside.width() && (inside[x] != 0 || shadow[x] != 0)) ++x;
      region += QRect(first, y, x - first, 1);
    }
  }
  return region;
}

}  // namespace

QSize BalloonTipBodySize(const QString& text, const QFont& font) {
  return QFontMetrics(font).size(0, text) + QSize(2 * kBalloonTipMargin, 2 * kBalloonTipMargin);
}

BalloonTipWindow::BalloonTipWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

void BalloonTipWindow::ShowTip(const BalloonTipPlacement& placement, const QString& text,
                               const BalloonTipLook& look) {
  const BalloonTipShape shape = ShapeBalloonTip(placement);
  const QRegion covered = CoveredRegion(shape);
  const QRegion coveredOnScreen = covered.translated(shape.window.topLeft());
  beneath_ = Beneath(shape.window, coveredOnScreen);  // while the window still knows the last tip's place
  covered_ = coveredOnScreen;
  shadow_ = ShadowLayer(shape.shadow);
  const QRect textArea = QRect(shape.body, placement.body.size())
                             .marginsRemoved(QMargins(kBalloonTipMargin, kBalloonTipMargin, kBalloonTipMargin,
                                                      kBalloonTipMargin));
  balloon_ = BalloonLayer(shape, textArea, text, look);
  setGeometry(shape.window);
  // The pixel at the point itself lets presses through, so that pressing again where the
  // pointer stands reaches what the tip points at, as a window region's edge would.
  setMask(covered - QRegion(QRect(placement.stemTip - shape.window.topLeft(), QSize(1, 1))));
  show();
}

QImage BalloonTipWindow::Beneath(QRect area, const QRegion& covered) const {
  QImage beneath = Snapshot(area);
  if (uncoveredUnpainted_) {
    // Where the last tip still shows, what lies beneath is what lay beneath it.
    QPainter painter(&beneath);
    painter.setClipRegion((covered & covered_).translated(-area.topLeft()));
    painter.drawImage(geometry().topLeft() - area.topLeft(), beneath_);
  }
  return beneath;
}

void BalloonTipWindow::hideEvent(QHideEvent* /*event*/) {
  uncoveredUnpainted_ = true;
  QTimer::singleShot(0, this, &BalloonTipWindow::ForgetLastCover);
}

void BalloonTipWindow::ForgetLastCover() { uncoveredUnpainted_ = false; }

void BalloonTipWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, beneath_);
  painter.drawImage(0, 0, shadow_);
  painter.setOpacity(kOpacity);
  painter.drawImage(0, 0, balloon_);
}

}  // namespace platform
