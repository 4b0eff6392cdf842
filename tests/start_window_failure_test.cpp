/*
 * Runs a probe program once per way of breaking the start window and checks, from its output, the
 * fatal error box and that loading went no further.
 */
#include <gtest/gtest.h>

#include <QString>

#include "child_process.h"
#include "fatal_error_box.h"

namespace {

TEST(LoadStartWindow, AWindowThatCannotBeBuiltIsAFatalErrorBeforeAnythingShows) {
  struct Case {
    const char* mode;
    const char16_t* text;
  } cases[] = {
      {"unknown-window", u"运行时出错!\n\n错误信息：载入启动窗口失败\n\n12345, 0\n\"\"\n\"\"\n\n"},
      {"broken-picture", u"运行时出错!\n\n错误信息：载入启动窗口失败\n\n1375797249, 0\n\"\"\n\"\"\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A child process is used because the fatal error ends the program, which would take the test
    // runner with it.
    const test_support::ChildResult child = test_support::RunChild(LOAD_WINDOW_PROBE, {c.mode});
    EXPECT_TRUE(test_support::ShowedFatalErrorBox(child, QString::fromUtf16(c.text)));
    // The box text ends there, nothing of the window had been shown, and LoadStartWindow never returned.
    EXPECT_TRUE(QString::fromStdString(child.output).contains(QString::fromUtf16(c.text) + "\nshown windows=0\n"))
        << child.output;
    EXPECT_EQ(child.output.find("loaded"), std::string::npos) << child.output;
  }
}

}  // namespace
