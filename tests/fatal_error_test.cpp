#include "platform/runtime/fatal_error.h"

#include <gtest/gtest.h>

#include <QString>

#include "child_process.h"
#include "fatal_error_box.h"
#include "platform/gbk/gbk_codec.h"
#include "platform/text/constant_area.h"

namespace platform {
namespace {

TEST(FatalErrorText, WithoutWindowHasNoTagLines) {
  const std::string text = FatalErrorText("boom", 0, 0, "ignored", "ignored");
  EXPECT_EQ(platform::GbkToUnicode(text), QStringLiteral(u"运行时出错!\n\n错误信息：boom\n\n0, 0\n\n"));
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST(FatalErrorText, WithWindowQuotesBothTags) {
  const std::string text = FatalErrorText(Constants().loadWindowFailed, 1375797249, 0, "", "");
  EXPECT_EQ(platform::GbkToUnicode(text),
            QStringLiteral(u"运行时出错!\n\n错误信息：载入启动窗口失败\n\n1375797249, 0\n\"\"\n\"\"\n\n"));
  // Any identifier but 0 brings the tag lines, a negative one too; every line ends in CR LF.
  const ConstantTexts& k = Constants();
  EXPECT_EQ(FatalErrorText("m", -2, 7, "w", "c"), std::string(k.fatalErrorHeading) + "\r\n\r\n" +
                                                      std::string(k.fatalErrorMessageLabel) +
                                                      "m\r\n\r\n-2, 7\r\n\"w\"\r\n\"c\"\r\n\r\n");
}

TEST(RuntimeAlloc, LackOfMemoryIsReportedAndEndsTheProcess) {
  const test_support::ChildResult child = test_support::RunChild(FATAL_ALLOC_PROBE, {"2147483647"});
  EXPECT_TRUE(test_support::ShowedFatalErrorBox(
      child, QStringLiteral(u"运行时出错!\n\n错误信息：分配 2147483647 字节内存失败!\n\n0, 0\n\n")));
  EXPECT_EQ(child.output.find("allocated"), std::string::npos) << child.output;
}

TEST(RuntimeAlloc, LackOfMemoryBeforeTheRuntimeStartsAbortsWithTheMessage) {
  const test_support::ChildResult child =
      test_support::RunChild(FATAL_ALLOC_PROBE, {"2147483647", "without-runtime"});
  EXPECT_EQ(child.exitCode, -1) << child.output;  // ended by the abort signal
  EXPECT_NE(child.output.find(UnicodeToGbk(QStringLiteral(u"分配 2147483647 字节内存失败!")).View()),
            std::string::npos)
      << child.output;
  EXPECT_EQ(child.output.find("title="), std::string::npos) << child.output;
  EXPECT_EQ(child.output.find("allocated"), std::string::npos) << child.output;
}

// Memory that runs out in Qt's own allocations throws std::bad_alloc; it gets the same box.
TEST(OutOfMemory, OutsideTheRuntimeHeapIsReportedAndEndsTheProcess) {
  for (const char* where : {"in-handler", "at-start"}) {
    SCOPED_TRACE(where);
    const test_support::ChildResult child = test_support::RunChild(FATAL_ALLOC_PROBE, {where});
    EXPECT_TRUE(test_support::ShowedFatalErrorBox(
        child, QStringLiteral(u"运行时出错!\n\n错误信息：分配内存失败!\n\n0, 0\n\n")));
    EXPECT_EQ(child.output.find("made a text"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("ended with"), std::string::npos) << child.output;
  }
}

}  // namespace
}  // namespace platform
