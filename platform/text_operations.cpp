#include "text_operations.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Index of the first candidate byte for a 1-based start position.
std::size_t FirstCandidate(std::int32_t start) noexcept {
  return start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
}

unsigned char FoldAsciiUpper(unsigned char byte) noexcept {
  return byte >= 0x41 && byte <= 0x5A ? static_cast<unsigned char>(byte + 0x20) : byte;
}

bool BytesMatch(const char* at, std::string_view search, bool ignoreCase) noexcept {
  if (!ignoreCase) return std::char_traits<char>::compare(at, search.data(), search.size()) == 0;
  for (std::size_t i = 0; i < search.size(); ++i) {
    if (FoldAsciiUpper(static_cast<unsigned char>(at[i])) != FoldAsciiUpper(static_cast<unsigned char>(search[i]))) {
      return false;
    }
  }
  return true;
}

std::size_t CharacterWidth(char byte) noexcept { return IsLeadByte(static_cast<unsigned char>(byte)) ? 2 : 1; }

std::size_t FindFolded(std::string_view text, std::string_view search, std::size_t from) noexcept {
  for (std::size_t at = from; at + search.size() <= text.size(); ++at) {
    if (BytesMatch(text.data() + at, search, true)) return at;
  }
  return std::string_view::npos;
}

// The first match of a non-empty search text that starts on a character boundary, counting
// characters from `candidate`; npos when there is none. A plain byte search finds each
// possible match quickly, and the character walk up to it decides whether it counts.
std::size_t NextMatch(std::string_view text, std::string_view search, std::size_t candidate, bool ignoreCase) noexcept {
  while (candidate < text.size() && text.size() - candidate >= search.size()) {
    const std::size_t hit = ignoreCase ? FindFolded(text, search, candidate) : text.find(search, candidate);
    if (hit == std::string_view::npos) return hit;
    while (candidate < hit) candidate += CharacterWidth(text[candidate]);
    if (candidate == hit) return hit;
    // The hit began on the second byte of a character; look on from the boundary after it.
  }
  return std::string_view::npos;
}

}  // namespace

std::int32_t TextLength(std::string_view text) noexcept { return static_cast<std::int32_t>(text.size()); }

Text MidText(std::string_view text, std::int32_t start, std::int32_t length) {
  const auto n = static_cast<std::int64_t>(text.size());
  if (start <= 0 || start > n || length <= 0) return Text();
  const std::int64_t take = std::min<std::int64_t>(length, n - start + 1);
  return CopyText(text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(take)));
}

std::int32_t FindText(std::string_view text, std::string_view search, std::int32_t start, bool ignoreCase) noexcept {
  const std::size_t candidate = FirstCandidate(start);
  if (search.empty()) return candidate < text.size() ? 1 : -1;
  const std::size_t hit = NextMatch(text, search, candidate, ignoreCase);
  return hit == std::string_view::npos ? -1 : static_cast<std::int32_t>(hit + 1);
}

Text ReplaceSubtext(std::string_view text, std::string_view search, std::string_view replacement, std::int32_t start,
                    std::int32_t count, bool caseSensitive) {
  std::size_t scan = FirstCandidate(start);
  if (text.empty() || search.empty() || scan >= text.size() || count == 0) return CopyText(text);

  // Working memory of its own; the result is then allocated once at its final size.
  std::string outcome(text.substr(0, scan));
  const bool limited = count > 0;
  for (;;) {
    const std::size_t hit = NextMatch(text, search, scan, !caseSensitive);
    if (hit == std::string_view::npos) break;
    outcome.append(text.substr(scan, hit - scan)).append(replacement);
    scan = hit + search.size();
    if (limited && --count == 0) break;
  }
  outcome.append(text.substr(scan));
  return CopyText(outcome);
}

Text BytesToText(const ByteSet& bytes) {
  std::string_view all = bytes.View();
  return CopyText(all.substr(0, std::min(all.find('\0'), all.size())));
}

int CompareTexts(std::string_view a, std::string_view b) noexcept {
  const int order = a.compare(b);  // char_traits<char> compares as unsigned char
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Text ConcatTexts(std::initializer_list<std::string_view> texts) { return JoinIntoNewText(texts); }

}  // namespace platform

