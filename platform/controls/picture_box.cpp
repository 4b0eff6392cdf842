#include "platform/controls/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

int Blend(int alpha, int picture, int background) {
  const int blended = (alpha * picture + (255 - alpha) * background) / 255;
  return std::clamp(blended, 0, 255);
}

}  // namespace

QImage CompositeOver(const QImage& picture, QColor background) {
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  QImage composite(rgba.size(), QImage::Format_RGB32);
  for (int y = 0; y < rgba.height(); ++y) {
    const uchar* in = rgba.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(composite.scanLine(y));
    for (int x = 0; x < rgba.width(); ++x, in += 4) {
      const int alpha = in[3];
      out[x] = qRgb(Blend(alpha, in[0], background.red()), Blend(alpha, in[1], background.green()),
                    Blend(alpha, in[2], background.blue()));
    }
  }
  return composite;
}

QImage StretchComposite(const QImage& composite, const QSize& size, int depth) {
  const Qt::TransformationMode mode = depth > 16 ? Qt::SmoothTransformation : Qt::FastTransformation;
  return composite.scaled(size, Qt::IgnoreAspectRatio, mode);
}

int KeyStateOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers.testFlag(Qt::ControlModifier) ? 1 : 0) + (modifiers.testFlag(Qt::ShiftModifier) ? 2 : 0) +
         (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

PictureBox::PictureBox(const QImage& picture, QColor background, PressHandler onLeftPress, QWidget* parent)
    : QWidget(parent),
      background_(background),
      composite_(CompositeOver(picture, background)),
      onLeftPress_(std::move(onLeftPress)) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.drawImage(QPoint(0, 0), StretchComposite(composite_, size(), depth()));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onLeftPress_) {
    const QPoint at = event->position().toPoint();
    onLeftPress_(static_cast<std::uint16_t>(at.x()), static_cast<std::uint16_t>(at.y()),
                 KeyStateOf(event->modifiers()));
  }
  event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// Qt's default would treat the double-click as one more press.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
