#include "platform/desktop/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "application_environment.h"
#include "platform/gbk/gbk_codec.h"
#include "platform/text/text.h"

namespace platform {
namespace {

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

TEST(SetClipboardText, ReplacesTheClipboardWithTheTextAndItsLineBreaks) {
  QGuiApplication::clipboard()->setText(QStringLiteral("what was there"));
  const Text copied = UnicodeToGbk(QStringLiteral(u"http://下载/a b\n第二行"));
  ASSERT_NE(copied.View().find("\r\n"), std::string_view::npos);
  EXPECT_TRUE(SetClipboardText(copied));
  EXPECT_EQ(ClipboardText(), QStringLiteral(u"http://下载/a b\n第二行"));
}

TEST(SetClipboardText, CopiesTheEmptyTextToo) {
  QGuiApplication::clipboard()->setText(QStringLiteral("what was there"));
  EXPECT_TRUE(SetClipboardText(""));
  EXPECT_EQ(ClipboardText(), QString());
}

}  // namespace
}  // namespace platform
