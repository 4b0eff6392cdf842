#pragma once

// ASCII-only case and class tests for bytes: a byte of 0x80 or more is never a letter or a
// digit, and folding touches A-Z and a-z alone, whatever the code page.

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

[[nodiscard]] constexpr bool IsAsciiUpper(unsigned char c) noexcept { return c >= 'A' && c <= 'Z'; }
[[nodiscard]] constexpr bool IsAsciiLower(unsigned char c) noexcept { return c >= 'a' && c <= 'z'; }
[[nodiscard]] constexpr bool IsAsciiLetter(unsigned char c) noexcept { return IsAsciiUpper(c) || IsAsciiLower(c); }
[[nodiscard]] constexpr bool IsAsciiDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

// AsciiToLower('Q') == 'q'; AsciiToLower(0xC0) == 0xC0.
[[nodiscard]] constexpr unsigned char AsciiToLower(unsigned char c) noexcept {
  return IsAsciiUpper(c) ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
[[nodiscard]] constexpr unsigned char AsciiToUpper(unsigned char c) noexcept {
  return IsAsciiLower(c) ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// The bytes of `text` with A-Z lowered (or a-z raised).
[[nodiscard]] inline std::string AsciiStrToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(AsciiToLower(static_cast<unsigned char>(c)));
  return lower;
}
[[nodiscard]] inline std::string AsciiStrToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(AsciiToUpper(static_cast<unsigned char>(c)));
  return upper;
}

// EqualsIgnoringAsciiCase("No_Proxy", "no_proxy") is true.
[[nodiscard]] inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiToLower(static_cast<unsigned char>(x)) == AsciiToLower(static_cast<unsigned char>(y));
         });
}

}  // namespace platform
