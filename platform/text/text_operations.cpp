#include "platform/text/text_operations.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/ascii.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Index of the first candidate byte for a 1-based start position.
std::size_t FirstCandidate(std::int32_t start) noexcept {
  return start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
}

bool BytesMatch(const char* at, std::string_view search, bool ignoreCase) noexcept {
  if (!ignoreCase) return std::char_traits<char>::compare(at, search.data(), search.size()) == 0;
  for (std::size_t i = 0; i < search.size(); ++i) {
    if (AsciiToLower(static_cast<unsigned char>(at[i])) != AsciiToLower(static_cast<unsigned char>(search[i]))) {
      return false;
    }
  }
  return true;
}


// The bytes that can open a match of a search text beginning with `first`: the byte
// itself, and its other case for a letter when case is ignored.
struct Openers {
  unsigned char one;
  unsigned char other;
};

Openers OpenersOf(unsigned char first, bool ignoreCase) noexcept {
  if (!ignoreCase || !IsAsciiLetter(first)) return {first, first};
  return {AsciiToLower(first), AsciiToUpper(first)};
}

bool IsStop(unsigned char byte, Openers openers) noexcept {
  return IsLeadByte(byte) || byte == openers.one || byte == openers.other;
}

// The index of the first byte in [from, end) that opens a two-byte character or may open
// a match, or end. Every byte passed over is a single-byte character, so the index stays
// on a character boundary; runs of such bytes are the usual case and go a block at a time.
std::size_t NextStop(std::string_view text, std::size_t from, std::size_t end, Openers openers) noexcept {
  const char* bytes = text.data();
#if defined(__SSE2__)
  const __m128i one = _mm_set1_epi8(static_cast<char>(openers.one));
  const __m128i other = _mm_set1_epi8(static_cast<char>(openers.other));
  const auto stops = [&](const char* at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(block, _mm_or_si128(_mm_cmpeq_epi8(block, one), _mm_cmpeq_epi8(block, other)));
  };
  while (from + 64 <= end) {
    const char* at = bytes + from;
    const __m128i any = _mm_or_si128(_mm_or_si128(stops(at), stops(at + 16)), _mm_or_si128(stops(at + 32), stops(at + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    from += 64;
  }
#endif
  while (from < end && !IsStop(static_cast<unsigned char>(bytes[from]), openers)) ++from;
  return from;
}

// The first match of a non-empty search text that starts on a character boundary, counting
// characters from `candidate`; npos when there is none.
std::size_t NextMatch(std::string_view text, std::string_view search, std::size_t candidate, bool ignoreCase) noexcept {
  if (candidate >= text.size() || text.size() - candidate < search.size()) return std::string_view::npos;
  const std::size_t lastStart = text.size() - search.size();
  const Openers openers = OpenersOf(static_cast<unsigned char>(search[0]), ignoreCase);
  while (candidate <= lastStart) {
    candidate = NextStop(text, candidate, lastStart + 1, openers);
    if (candidate > lastStart) break;
    if (BytesMatch(text.data() + candidate, search, ignoreCase)) return candidate;
    candidate += IsLeadByte(static_cast<unsigned char>(text[candidate])) ? 2U : 1U;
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

}  // namespace platform

