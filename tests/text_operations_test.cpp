/*
 * Pins down the byte-level rules of the text and byte set functions, mostly through tables of
 * inputs with their expected results. Positions count bytes from 1, while searching also respects
 * double-byte characters, whose second byte may look like an ASCII letter. Another thread through
 * the tests is the difference between a missing Text and an empty one: both read as "", so
 * IsMissing is checked beside View. The last tests cover releasing constants and gathering bytes
 * piece by piece.
 */
#include "platform/text/text_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text/constant_area.h"
#include "platform/text/runtime_heap.h"

namespace platform {
namespace {

// The bytes as a Byte set; the constant empty one stands for none, as callers pass it.
ByteSet ByteSetOf(std::string_view bytes) {
  // An unused builder would also finish as none, but this way the shared constant itself is passed
  // in.
  if (bytes.empty()) return ByteSet::ConstantEmpty();
  ByteSetBuilder gathered;
  EXPECT_TRUE(gathered.Append(bytes));
  return std::move(gathered).Finish();
}

// A missing text has length 0, and two double-byte characters count as 4.
TEST(TextLength, CountsBytes) {
  EXPECT_EQ(TextLength(Text()), 0);
  EXPECT_EQ(TextLength("\xD6\xD0\xCE\xC4"), 4);
  EXPECT_EQ(TextLength("abc"), 3);
}

// A start below 1 or past the end gives a missing text, as does a length of 0 or less. A length
// beyond the end is cut: from 6 with length 10, "abcdef" has only "f" left. With the largest
// 32-bit length, start plus length would overflow, yet the whole text is expected. Characters are
// not respected here: bytes 2 and 3 of two double-byte characters are halves of each.
TEST(MidText, CutsBytesAndGivesMissingForEmptyParts) {
  struct Case {
    std::string_view text;
    std::int32_t start;
    std::int32_t length;
    std::string_view expected;
  } cases[] = {
      {"abcdef", 2, 3, "bcd"},
      {"abcdef", 0, 3, ""},
      {"abcdef", -1, 3, ""},
      {"abcdef", 7, 1, ""},
      {"abcdef", 6, 10, "f"},
      {"abcdef", 2, 0, ""},
      {"abcdef", 2, -4, ""},
      {"abcdef", 1, 2147483647, "abcdef"},
      {"\xD6\xD0\xCE\xC4", 2, 2, "\xD0\xCE"},
      {"", 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start) + " length " + std::to_string(c.length));
    const Text result = MidText(c.text, c.start, c.length);
    EXPECT_EQ(result.View(), c.expected);
    // View is empty for a missing text and for an allocated empty one, so only this line tells
    // them apart.
    EXPECT_EQ(result.IsMissing(), c.expected.empty());
  }
}

// The result counts from the start of the text, not from the start position, and is -1 without a
// match. In B0 'a' 'b' the lead byte B0 takes 'a' as its second half, so a search from 1 misses
// 'a' and finds 'b' at 3; a search from 2 begins on 'a' itself and finds it there. An empty search
// text gives 1, not the start position, as long as the start lies within the text.
TEST(FindText, FindsFirstMatchOnCharacterBoundaries) {
  struct Case {
    std::string_view text;
    std::string_view search;
    std::int32_t start;
    bool ignoreCase;
    std::int32_t expected;
  } cases[] = {
      {"abcabc", "bc", 1, false, 2},
      {"abcabc", "bc", 3, false, 5},
      {"abcabc", "bc", 0, false, 2},
      {"abcabc", "bc", -5, false, 2},
      {"abcabc", "bc", 6, false, -1},
      {"abcabc", "bc", 2147483647, false, -1},
      {"abc", "", 3, false, 1},
      {"abc", "", 4, false, -1},
      {"", "", 1, false, -1},
      {"", "a", 1, false, -1},
      {"ABC", "b", 1, true, 2},
      {"ABC", "b", 1, false, -1},
      {"abc", "B", 1, true, 2},
      {"\xB0" "ab", "a", 1, false, -1},
      {"\xB0" "ab", "b", 1, false, 3},
      {"\xB0" "ab", "a", 2, false, 2},
      {"\xB0" "A", "\xB0" "a", 1, true, 1},
      {"a\xB0", "x", 1, false, -1},
      // The folding covers A to Z only: '@' (0x40) and '[' (0x5B) stay apart from '`' and '{'.
      {"@[", "`{", 1, true, -1},
      // A match may end halfway through a character when the search text ends with a lead byte.
      {"x\xB0\xA1", "x\xB0", 1, false, 1},
      // A hit on a second byte is passed over, and the next one on a boundary counts.
      {"\xB0" "a" "a", "a", 1, false, 3},
      {"\xB0" "a" "\xB0" "a" "za", "a", 1, false, 6},
      {"\xB0" "a" "\xB0" "a" "ZA", "za", 1, true, 5},
      // A lead byte as the last byte ends the search.
      {"ab\xB0", "\xB0", 1, false, 3},
      {"\xB0\xB0\xB0", "\xB0", 1, false, 1},
      {"\xB0\xB0\xB0", "\xB0", 2, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.search << "\" in \"" << c.text << "\" from " << c.start
                                      << (c.ignoreCase ? " ignoring case" : ""));
    EXPECT_EQ(FindText(c.text, c.search, c.start, c.ignoreCase), c.expected);
  }
}

TEST(FindText, DefaultsSearchFromFirstByteWithExactBytes) {
  EXPECT_EQ(FindText("abcabc", "bc"), 2);
  EXPECT_EQ(FindText("ABC", "b"), -1);
}

// Matching resumes behind each match in the original text, so "aaa" with "aa" by "x" gives "xa",
// and "ab" by "abab" does not grow further. The count limits replacements from the start position
// on: "abababab" from 3 with count 2 keeps the first pair, replaces two and keeps the last,
// "abxxab". A count of 0 replaces nothing, a negative one such as -3 every match. The flag here is
// caseSensitive, the reverse of FindText's ignoreCase.
TEST(ReplaceSubtext, ReplacesLeftToRightWithoutRescanning) {
  struct Case {
    std::string_view text;
    std::string_view search;
    std::string_view replacement;
    std::int32_t start;
    std::int32_t count;
    bool caseSensitive;
    std::string_view expected;
  } cases[] = {
      {"a#\xD2\xFD\xBA\xC5" "b", "#\xD2\xFD\xBA\xC5", "\"", 1, kEveryOccurrence, true, "a\"b"},
      {"aaa", "aa", "x", 1, kEveryOccurrence, true, "xa"},
      {"abab", "ab", "x", 1, 1, true, "xab"},
      {"abab", "ab", "x", 2, kEveryOccurrence, true, "abx"},
      {"abab", "ab", "x", 5, kEveryOccurrence, true, "abab"},
      {"abab", "ab", "x", 1, 0, true, "abab"},
      {"abab", "", "x", 1, kEveryOccurrence, true, "abab"},
      {"abab", "ab", "x", 1, -3, true, "xx"},
      {"abab", "ab", "", 1, kEveryOccurrence, true, ""},
      {"ab", "ab", "abab", 1, kEveryOccurrence, true, "abab"},
      {"AbAB", "ab", "x", 1, kEveryOccurrence, false, "xx"},
      {"AbAB", "ab", "x", 1, kEveryOccurrence, true, "AbAB"},
      {"\xB0" "ab", "a", "x", 1, kEveryOccurrence, true, "\xB0" "ab"},
      {"", "a", "b", 1, kEveryOccurrence, true, ""},
      // Start positions of 1 or less replace from the first byte; bytes before a later start stay.
      {"abab", "ab", "x", -7, kEveryOccurrence, true, "xx"},
      {"abab", "ab", "x", 3, kEveryOccurrence, true, "abx"},
      // Double-byte characters around a match stay whole.
      {"\xD6\xD0" "ab" "\xCE\xC4", "ab", "-", 1, kEveryOccurrence, true, "\xD6\xD0-\xCE\xC4"},
      {"abababab", "ab", "x", 3, 2, true, "abxxab"},
      // A lead byte at the very end is kept.
      {"a\xB0", "a", "x", 1, kEveryOccurrence, true, "x\xB0"},
      {"a\xB0", "\xB0", "x", 1, kEveryOccurrence, true, "ax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.search << "\" by \"" << c.replacement << "\" in \"" << c.text
                                      << "\" from " << c.start << " count " << c.count);
    const Text result = ReplaceSubtext(c.text, c.search, c.replacement, c.start, c.count, c.caseSensitive);
    EXPECT_EQ(result.View(), c.expected);
    // Replacing all of a text by nothing has to give a missing text, not an allocated empty one.
    EXPECT_EQ(result.IsMissing(), c.expected.empty());
  }
}

// Each Text can then be released on its own, even when a count of 0 leaves nothing to replace.
TEST(ReplaceSubtext, UnchangedOutcomeIsANewCopy) {
  const Text original = CopyText("abab");
  const Text result = ReplaceSubtext(original, "ab", "x", 1, 0, true);
  EXPECT_EQ(result.View(), "abab");
  EXPECT_NE(result.Address(), original.Address());
  EXPECT_EQ(original.View(), "abab");
}

// The literals need the sv suffix: built from a plain pointer, a view would itself end at the
// first zero byte, and "ab\0c" would never reach the function whole.
TEST(BytesToText, StopsAtFirstZeroByte) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view bytes;
    std::string_view expected;
  } cases[] = {
      {"ab\0c"sv, "ab"},
      {"\0a"sv, ""},
      {""sv, ""},
      {"ab"sv, "ab"},
      {"\xFF\xFE\x80"sv, "\xFF\xFE\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bytes));
    const Text result = BytesToText(ByteSetOf(c.bytes));
    EXPECT_EQ(result.View(), c.expected);
    EXPECT_EQ(result.IsMissing(), c.expected.empty());
  }
  EXPECT_TRUE(BytesToText(ByteSet::ConstantEmpty()).IsMissing());
}

// The byte 0x80 sorts after 'a' (0x61); compared as signed char it would be -128 and sort before
// it. Results are exactly -1, 0 or 1, and a text sorts after its own prefix.
TEST(CompareTexts, ComparesUnsignedBytes) {
  struct Case {
    std::string_view a;
    std::string_view b;
    int expected;
  } cases[] = {
      {"", "", 0}, {"", "a", -1}, {"b", "a", 1}, {"a", "ab", -1}, {"ab", "a", 1}, {"\x80", "a", 1}, {"a", "a", 0},
      {"A", "a", -1}, {" ", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
    EXPECT_EQ(CompareTexts(c.a, c.b), c.expected);
  }
  // Missing and constant empty texts compare as equal, although they are different values.
  EXPECT_EQ(CompareTexts(Text(), Constants().emptyText), 0);
}

// Unlike MidText and ReplaceSubtext, joining nothing gives an empty text that is present, with a
// terminating zero to read.
TEST(ConcatTexts, AlwaysAllocates) {
  const Text joined = ConcatTexts({CopyText("ab"), Text()});
  EXPECT_EQ(joined.View(), "ab");
  const Text empty = ConcatTexts({Text(), Text()});
  EXPECT_FALSE(empty.IsMissing());
  EXPECT_EQ(empty.View(), "");
  EXPECT_EQ(*empty.CStr(), '\0');
  EXPECT_EQ(ConcatTexts({"a", "", "bc", "\xD6\xD0"}).View(), "abc\xD6\xD0");
}

// Null and addresses in the constant area have to pass through without being released; the
// constants are shared, so the last check reads one again afterwards.
TEST(RuntimeFree, IgnoresMissingValuesAndConstants) {
  RuntimeFree(nullptr);
  RuntimeFree(Constants().completionMessage.data());
  RuntimeFree(ByteSet::ConstantEmpty().Address());
  // A constant wrapped as a Text is released like an owned one, and stays intact.
  { const Text constant = Text::Constant(Constants().linkMarker); }
  EXPECT_EQ(Constants().linkMarker, "http");
}

TEST(ByteSetBuilder, GathersInOrderAndGivesNoneWhenEmpty) {
  EXPECT_TRUE(ByteSetBuilder().Finish().IsNone());

  ByteSetBuilder builder;
  // Far less than the loop appends, so the builder has to grow past its reservation without losing
  // or reordering bytes.
  builder.Reserve(3);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    // Each piece ends in a zero byte, which shows that the set goes by size and not by a
    // terminator. The 5000 pieces come to 20 + 270 + 3600 + 20000 = 23890 bytes, for numbers of
    // one to four digits.
    const std::string piece = std::to_string(i) + '\0';
    ASSERT_TRUE(builder.Append(piece));
    expected += piece;
  }
  const ByteSet bytes = std::move(builder).Finish();
  EXPECT_EQ(bytes.Size(), static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(bytes.View(), expected);
  // The storage opens with a 32-bit 1 ahead of the gathered bytes, which themselves begin with '0'
  // and a zero byte.
  EXPECT_EQ(static_cast<const std::int32_t*>(bytes.Address())[0], 1);
}

}  // namespace
}  // namespace platform
