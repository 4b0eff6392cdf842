#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

// The picture composited over the background colour: per channel
// alpha/255 * picture + (1 - alpha/255) * background, truncated. Takes 8-bit RGBA; a picture
// handed over by move gives its pixels for the composite.
[[nodiscard]] QImage CompositeOver(QImage picture, QColor background);

// The composite stretched to the size: averaging neighbouring pixels on displays of more
// than 16 bits per pixel, dropping the pixels in between on others.
[[nodiscard]] QImage StretchComposite(const QImage& composite, const QSize& size, int depth);

// 1 for Ctrl, 2 for Shift, 4 for Alt, added up.
[[nodiscard]] int KeyStateOf(Qt::KeyboardModifiers modifiers);

// Shows a picture stretched over its client area of the given size, on the button face as
// it stood when the box was built; the stretched picture is made once, since the box never
// changes its size. A left press runs the bound handler before the box itself takes the press,
// which it ignores; the press that completes a double-click is no press. Never takes the focus.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // x and y are client coordinates as unsigned 16-bit values.
  using PressHandler = std::function<void(int x, int y, int keyState)>;

  PictureBox(QImage picture, QColor background, QSize size, PressHandler onLeftPress, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QColor background_;
  QImage shown_;
  PressHandler onLeftPress_;
};

}  // namespace platform
