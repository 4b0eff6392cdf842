/*
 * Filters or escapes bytes in one pass into a new string. The encoder takes its test as a
 * function, so control bytes are only one choice of what to escape.
 */
#include "platform/http/url_control_bytes.h"

namespace platform {

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string WithoutTabsAndNewlines(std::string_view bytes) {
  std::string kept;
  kept.reserve(bytes.size());
  for (char c : bytes) {
    if (c != '\t' && c != '\n' && c != '\r') kept.push_back(c);
  }
  return kept;
}

std::string PercentEncodeWhere(std::string_view bytes, bool (*mustEncode)(unsigned char)) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(bytes.size());
  for (char ch : bytes) {
    // Without the cast a byte of 0x80 or more could be negative and index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (mustEncode(c)) {
      encoded.append({'%', kHex[c >> 4], kHex[c & 0x0F]});
    } else {
      encoded.push_back(ch);
    }
  }
  return encoded;
}

std::string PercentEncodeControlBytes(std::string_view bytes) { return PercentEncodeWhere(bytes, &IsControlByte); }

}  // namespace platform
