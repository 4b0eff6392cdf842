#pragma once

#include <string>
#include <string_view>

namespace platform {

// Control bytes in a URL are treated as the URL Standard treats them: tab, LF and CR are
// dropped wherever they stand, every other byte below 0x20 and DEL is percent-encoded, so
// none of them reaches a request line raw.

// True for the bytes below 0x20 and for 0x7F.
[[nodiscard]] bool IsControlByte(unsigned char c);

// The bytes without their tabs, LFs and CRs.
// WithoutTabsAndNewlines("/a\tb\r\nc") == "/abc"
[[nodiscard]] std::string WithoutTabsAndNewlines(std::string_view bytes);

// Each byte for which mustEncode holds as "%" and two upper-case hex digits, the rest as it stands.
[[nodiscard]] std::string PercentEncodeWhere(std::string_view bytes, bool (*mustEncode)(unsigned char));

// PercentEncodeControlBytes("/a\x01 %41\x7F") == "/a%01 %41%7F"
[[nodiscard]] std::string PercentEncodeControlBytes(std::string_view bytes);

}  // namespace platform
