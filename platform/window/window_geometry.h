#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Where a window of this outer size starts: centred on the screen, each half of the
// difference truncated toward zero, so a screen smaller than the window gives a negative
// position. CentredPosition(QRect(0, 0, 1024, 768), QSize(515, 303)) == QPoint(254, 232).
[[nodiscard]] QPoint CentredPosition(const QRect& screen, const QSize& outer);

// The client size that makes the outer size, once the frame has these margins.
[[nodiscard]] QSize ClientSizeWithin(const QSize& outer, const QMargins& frame);

}  // namespace platform
