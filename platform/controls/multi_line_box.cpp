/*
 * Admits text alone into the box; insertion repeats the query's test itself, so a read-only box
 * stays unchanged.
 */
#include "platform/controls/multi_line_box.h"

#include <QMimeData>

namespace platform {

bool MultiLineBox::canInsertFromMimeData(const QMimeData* source) const {
  return !isReadOnly() && source != nullptr && source->hasText();
}

void MultiLineBox::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source)) return;
  insertPlainText(source->text());
  ensureCursorVisible();
}

}  // namespace platform
