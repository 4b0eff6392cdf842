#include "platform/gbk/gbk_codec.h"

#include <gtest/gtest.h>

#include "platform/text/constant_area.h"

namespace platform {
namespace {

TEST(GbkCodec, RoundTripsChineseText) {
  const QString unicode = QStringLiteral(u"蓝奏云下载链接：https://例子");
  const Text gbk = UnicodeToGbk(unicode);
  EXPECT_EQ(GbkToUnicode(gbk), unicode);
  EXPECT_EQ(GbkToUnicode(Constants().linkCaption), QStringLiteral(u"蓝奏云下载链接："));
}

TEST(GbkCodec, MapsLineBreaksBetweenCrLfAndLf) {
  EXPECT_EQ(GbkToUnicode("a\r\nb\rc\n"), QStringLiteral("a\nb\rc\n"));
  EXPECT_EQ(UnicodeToGbk(QStringLiteral("a\nb")).View(), "a\r\nb");
}

TEST(GbkCodec, InvalidGbkBecomesReplacementCharacters) {
  struct Case {
    std::string_view gbk;
    QString expected;
  } cases[] = {
      {"\xFF" "a", QStringLiteral(u"\uFFFDa")},
      {"a\xB0", QStringLiteral(u"a\uFFFD")},
      {"\x81\x20z", QStringLiteral(u"\uFFFD z")},
      {"\xD6\xD0\xFF\xD6\xD0", QStringLiteral(u"中\uFFFD中")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gbk));
    EXPECT_EQ(GbkToUnicode(c.gbk), c.expected);
  }
}

TEST(GbkCodec, CharactersGbkCannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(UnicodeToGbk(QStringLiteral(u"a😀b\u0e01c")).View(), "a?b?c");
  EXPECT_EQ(UnicodeToGbk(QString(QChar(0)) + QStringLiteral("x")).View(), "?x");
  EXPECT_TRUE(UnicodeToGbk(QString()).IsMissing());
}

TEST(ConstantArea, HoldsGbkBytes) {
  EXPECT_EQ(Constants().quotePlaceholder, "#\xD2\xFD\xBA\xC5");
  EXPECT_EQ(Constants().completionMessage.size(), 28u);
  EXPECT_EQ(Constants().completionMessage.substr(10, 2), "\xA3\xAC");  // the full-width comma
  EXPECT_EQ(Constants().emptyLinkMessage.size(), 22u);
  EXPECT_EQ(Constants().copiedTip.size(), 14u);
  EXPECT_EQ(Constants().linkEndMarker, "\",");
  EXPECT_TRUE(IsInConstantArea(Constants().copiedTip.data()));
  EXPECT_TRUE(IsInConstantArea(EmptyByteSetBlock()));
  const int onTheStack = 0;
  EXPECT_FALSE(IsInConstantArea(&onTheStack));
}

}  // namespace
}  // namespace platform
