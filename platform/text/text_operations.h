#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text/byte_set.h"
#include "platform/text/text.h"

// The operations on Texts. Positions are 1-based byte positions, lengths count bytes,
// and the missing text reads as the empty text. Only FindText and ReplaceSubtext step
// by characters: a byte of 0x80 or more takes the next byte with it. ConcatTexts, which
// makes the Texts, comes with them from text.h.
namespace platform {

// A count for ReplaceSubtext that sets no limit; so does any negative count.
inline constexpr std::int32_t kEveryOccurrence = -1;

// True for a byte that opens a two-byte character.
[[nodiscard]] constexpr bool IsLeadByte(unsigned char byte) noexcept { return byte >= 0x80; }

// The number of bytes. TextLength("\xD6\xD0\xCE\xC4") == 4.
[[nodiscard]] std::int32_t TextLength(std::string_view text) noexcept;

// min(length, n - start + 1) bytes from start on; empty for start < 1, start > n or length < 1.
// MidText("abcdef", 2, 3) == "bcd"; MidText("abcdef", 0, 3) is empty.
[[nodiscard]] Text MidText(std::string_view text, std::int32_t start, std::int32_t length);

// The 1-based position of the first match at or after start, or -1. A start of 1 or less
// searches from the first byte. Ignoring case folds only the bytes 0x41 to 0x5A.
// FindText("abcabc", "bc", 3) == 5; FindText("abc", "", 3) == 1; FindText("\xB0" "ab", "a") == -1.
[[nodiscard]] std::int32_t FindText(std::string_view text, std::string_view search, std::int32_t start = 1,
                                    bool ignoreCase = false) noexcept;

// Replaces up to count non-overlapping matches at or after start, left to right; the
// replacement is never searched again. ReplaceSubtext("aaa", "aa", "x", 1, kEveryOccurrence, true) == "xa".
[[nodiscard]] Text ReplaceSubtext(std::string_view text, std::string_view search, std::string_view replacement,
                                  std::int32_t start, std::int32_t count, bool caseSensitive);

// The bytes before the first zero byte, unconverted. The Byte set is never none.
[[nodiscard]] Text BytesToText(const ByteSet& bytes);

// -1, 0 or 1, comparing bytes as unsigned values; a text that begins the other is the smaller.
[[nodiscard]] int CompareTexts(std::string_view a, std::string_view b) noexcept;

}  // namespace platform
