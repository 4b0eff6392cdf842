#pragma once

#include <QList>
#include <QString>
#include <string_view>

#include "platform/text/text.h"

// The boundary between the program's GBK Texts and Qt's Unicode strings.
namespace platform {

// GBK bytes to Unicode; bytes that are no valid GBK become U+FFFD, and CR LF becomes LF.
[[nodiscard]] QString GbkToUnicode(std::string_view gbk);

// Unicode to a new GBK Text, missing when empty; a character that GBK cannot hold
// (U+0000 included, which no Text can hold) becomes "?", and LF becomes CR LF.
[[nodiscard]] Text UnicodeToGbk(const QString& unicode);

}  // namespace platform
