/*
 * Converts to Unicode before copying, so bytes that are no valid GBK arrive as U+FFFD.
 */
#include "platform/desktop/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/gbk/gbk_codec.h"

namespace platform {

bool SetClipboardText(std::string_view gbkText) {
  QGuiApplication::clipboard()->setText(GbkToUnicode(gbkText));
  return true;
}

}  // namespace platform
