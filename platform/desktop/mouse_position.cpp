/*
 * Asks Qt separately for each coordinate, so the pointer may move between calls.
 */
#include "platform/desktop/mouse_position.h"

#include <QCursor>

namespace platform {

int MouseScreenX() { return QCursor::pos().x(); }

int MouseScreenY() { return QCursor::pos().y(); }

}  // namespace platform
