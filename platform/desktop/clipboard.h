#pragma once

#include <string_view>

namespace platform {

// Puts the GBK text on the clipboard as plain text, in place of all it held; CR LF becomes
// the platform's line break, and the empty text is copied as such. Qt's clipboard reports no
// failure, so the result is always true.
bool SetClipboardText(std::string_view gbkText);

}  // namespace platform
