/*
 * Does the integer arithmetic for placing a window and for sizing its client area within the
 * frame.
 */
#include "platform/window/window_geometry.h"

namespace platform {

QPoint CentredPosition(const QRect& screen, const QSize& outer) {
  return screen.topLeft() + QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

QSize ClientSizeWithin(const QSize& outer, const QMargins& frame) {
  return outer.shrunkBy(frame);
}

}  // namespace platform
