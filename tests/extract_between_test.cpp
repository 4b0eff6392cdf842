#include "resolver/extract_between.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/text.h"

namespace resolver {
namespace {

// GBK bytes of the Chinese characters used below.
#define QUOTE_PLACEHOLDER "#\xD2\xFD\xBA\xC5"  // #引号
#define EXPLANATION "\xCB\xB5\xC3\xF7"         // 说明
#define CHINESE "\xD6\xD0\xCE\xC4"             // 中文
#define TAIL "\xCE\xB2"                        // 尾

TEST(ExtractBetween, CutsBetweenFirstLeftMarkerAndNextRightMarker) {
  struct Case {
    std::string_view text;
    std::string_view left;
    std::string_view right;
    std::int32_t start;
    bool ignoreCase;
    std::string_view expected;
  } cases[] = {
      {"a\"http:q\",b", "http", "\",", 0, false, ":q"},
      {"a\"https:q\\/r\",b", "http", "\",", 0, false, "s:q\\/r"},
      {"ahttpb\",", "http", "\",", 0, false, "b"},
      {"ahttpb\",", "http", "\",", 1, false, "b"},
      {"ahttpb\",", "http", "\",", -3, false, "b"},
      {"ahttpb\",", "http", "\",", 3, false, ""},
      {"ahttpb\",", "http", "\",", 9, false, ""},
      {"http\",", "http", "\",", 0, false, ""},
      {"\",xhttpy", "http", "\",", 0, false, ""},
      {"httpX httpY\",", "http", "\",", 0, false, "X httpY"},
      {"abc", "ab", "bc", 0, false, ""},
      {"abcbc", "ab", "bc", 0, false, "c"},
      {"a\"b\"c", QUOTE_PLACEHOLDER, QUOTE_PLACEHOLDER, 0, false, "b"},
      {"x" QUOTE_PLACEHOLDER "y\",", QUOTE_PLACEHOLDER, "\",", 0, false, ""},
      {"xyz\",http", "", "\",", 5, false, "xyz"},
      {"xyz\",http", "", "\",", 10, false, ""},
      {"ahttpb", "http", "", 0, false, ""},
      {EXPLANATION "http" CHINESE "\"," TAIL, "http", "\",", 0, false, CHINESE},
      {"HTTP:x\",", "http", "\",", 0, true, ":x"},
      {"HTTP:x\",", "http", "\",", 0, false, ""},
      {"", "http", "\",", 0, false, ""},
      // An h that is the second byte of a character opens no "http".
      {"\xB0" "http:x\",", "http", "\",", 0, false, ""},
      // The quote after 0x81 is that character's second byte, so the later pair closes.
      {"httpa\x81\",b\",", "http", "\",", 0, false, "a\x81\",b"},
      // The link as the last member of its object has no closing pair after it...
      {"{\"url\":\"https://d.example/f\"}", "http", "\",", 0, false, ""},
      // ...unless one comes later, and then the result runs on up to it.
      {"[{\"url\":\"https://d.example/f\"},{\"a\":\"b\",\"c\":1}]", "http", "\",", 0, false,
       "s://d.example/f\"},{\"a\":\"b"},
      // The first "http" counts, even when it stands before the link.
      {"{\"from\":\"http-api\",\"url\":\"https://d.example/f\",}", "http", "\",", 0, false, "-api"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\" between \"" << c.left << "\" and \"" << c.right
                                      << "\" from " << c.start);
    EXPECT_EQ(ExtractBetween(c.text, c.left, c.right, c.start, c.ignoreCase).View(), c.expected);
  }
}

TEST(ExtractBetween, LeavesItsArgumentsAlone) {
  const platform::Text text = platform::CopyText("a\"b\"c");
  const platform::Text marker = platform::CopyText(QUOTE_PLACEHOLDER);
  EXPECT_EQ(ExtractBetween(text, marker, marker, 0, false).View(), "b");
  EXPECT_EQ(text.View(), "a\"b\"c");
  EXPECT_EQ(marker.View(), QUOTE_PLACEHOLDER);
  EXPECT_TRUE(ExtractBetween(platform::Text(), "http", "\",", 0, false).IsMissing());
}

}  // namespace
}  // namespace resolver
