#include "platform/controls/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

int Blend(int alpha, int picture, int background) {
  const int blended = (alpha * picture + (255 - alpha) * background) / 255;
  return std::clamp(blended, 0, 255);
}

}  // namespace

QImage CompositeOver(QImage picture, QColor background) {
  // Each pixel is read before its place is written, so the picture's own pixels, 4 bytes
  // each like the composite's, take the result: no second full-size image is made.
  QImage composite = std::move(picture).convertToFormat(QImage::Format_RGBA8888);
  composite.reinterpretAsFormat(QImage::Format_RGB32);
  const QRgb face = background.rgb();  // opaque
  const int width = composite.width();    // out of line, so not called for every pixel
  const int height = composite.height();
  for (int y = 0; y < height; ++y) {
    uchar* bytes = composite.scanLine(y);
    auto* line = reinterpret_cast<QRgb*>(bytes);
    for (int x = 0; x < width; ++x) {
      // The bytes R, G, B, A read as one little-endian word: A in the top byte, R at the bottom.
      const quint32 rgba = qFromLittleEndian<quint32>(bytes + 4 * x);
      const int alpha = static_cast<int>(rgba >> 24);
      const int red = static_cast<int>(rgba & 0xFF);
      const int green = static_cast<int>((rgba >> 8) & 0xFF);
      const int blue = static_cast<int>((rgba >> 16) & 0xFF);
      // Pictures are mostly clear or opaque pixels, which need no arithmetic.
      if (alpha == 0) {
        line[x] = face;
      } else if (alpha == 255) {
        line[x] = qRgb(red, green, blue);
      } else {
        line[x] = qRgb(Blend(alpha, red, qRed(face)), Blend(alpha, green, qGreen(face)),
                       Blend(alpha, blue, qBlue(face)));
      }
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

PictureBox::PictureBox(QImage picture, QColor background, QSize size, PressHandler onLeftPress,
                       QWidget* parent)
    : QWidget(parent),
      background_(background),
      shown_(StretchComposite(CompositeOver(std::move(picture), background), size, depth())),
      onLeftPress_(std::move(onLeftPress)) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.drawImage(QPoint(0, 0), shown_);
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
