// The whole road as a user walks it: the real program on a real X server, a stand-in API
// on 127.0.0.1, text pasted in through the clipboard and the result read back from it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "local_http_server.h"
#include "main_window_points.h"
#include "poll_until.h"
#include "program_on_display.h"

namespace {

using test_support::Answer;
using test_support::HttpResponse;
using test_support::LocalHttpServer;
using test_support::ProgramOnDisplay;
using test_support::XDisplay;
using namespace std::chrono_literals;

using test_support::kApiField;
using test_support::kCopyIcon;
using test_support::kLinkBox;
using test_support::kResolveButton;

const std::string kShareLink = "https://www.lanzoui.com/i4wk2oh";
const std::string kDirectLink = "https://dl.example/f/abc.zip";

class Road : public testing::Test {
 protected:
  void SetUp() override {
    program_ = std::make_unique<ProgramOnDisplay>(XDisplay::WindowManager::kNone);
    ASSERT_FALSE(program_->Window().empty()) << "no window appeared";
  }

  void PasteInto(test_support::ClientPoint field, const std::string& text) {
    ASSERT_TRUE(program_->PasteInto(field, text));
  }

  void EmptyLinkBox() {
    program_->ClickAt(kLinkBox);
    program_->Type(program_->Window(), "ctrl+a BackSpace");
  }

  // Clicks "解析" and closes the message box that answers, as a user does with Enter. What the
  // box says is checked in-process; here it is enough that the program's box came and went.
  void ResolveAndDismissMessage() {
    program_->ClickAt(kResolveButton);
    const std::string box = program_->WaitForWindow("^来自Varnel博客$");
    ASSERT_FALSE(box.empty()) << "no message box appeared";
    program_->Type(box, "Return");
    EXPECT_TRUE(test_support::PollUntil(
        [&] { return !program_->Xdotool({"search", "--onlyvisible", "--name", "^来自Varnel博客$"}).has_value(); },
        10s))
        << "the message box stayed";
  }

  // Presses the copy icon and reads the clipboard until it holds the awaited text or the time is
  // up; gives what it read last.
  std::string ClipboardAfterCopy(const std::string& awaited) {
    // Past the double-click time since the last press, so that this press is a press again.
    std::this_thread::sleep_until(lastCopyPress_ + 600ms);
    program_->ClickAt(kCopyIcon);
    lastCopyPress_ = std::chrono::steady_clock::now();
    std::string seen;
    test_support::PollUntil(
        [&] {
          seen = program_->ClipboardText().value_or("<nothing>");
          return seen == awaited;
        },
        10s);
    return seen;
  }

  std::unique_ptr<ProgramOnDisplay> program_;
  std::chrono::steady_clock::time_point lastCopyPress_;
};

TEST_F(Road, PastedLinkIsResolvedAndTheDirectLinkCopied) {
  LocalHttpServer api(Answer(HttpResponse(200, R"({"code":200,"downUrl":")" + kDirectLink + R"(","name":"abc"})")));
  PasteInto(kApiField, api.Url("/api/lanz?url="));
  PasteInto(kLinkBox, kShareLink);

  ResolveAndDismissMessage();
  ASSERT_EQ(api.Requests().size(), 1u);
  EXPECT_EQ(test_support::RequestTargetOf(api.Requests()[0]), "/api/lanz?url=" + kShareLink);

  EXPECT_EQ(ClipboardAfterCopy(kDirectLink), kDirectLink);
  // Each press copies again.
  ASSERT_TRUE(program_->SetClipboardText("something else"));
  EXPECT_EQ(ClipboardAfterCopy(kDirectLink), kDirectLink);
}

TEST_F(Road, AnEmptyLinkIsAskedForAndNothingIsSent) {
  LocalHttpServer api(Answer(HttpResponse(200, R"("http://dl.example/f",)")));
  PasteInto(kApiField, api.Url("/api?url="));
  EmptyLinkBox();
  ResolveAndDismissMessage();
  EXPECT_EQ(api.ConnectionCount(), 0);
  // Before any resolve the result box is empty, and so is what a copy puts on the clipboard.
  EXPECT_EQ(ClipboardAfterCopy(""), "");
}

TEST_F(Road, AFailingApiIsToldAsAFailure) {
  test_support::RefusingPort refused;
  PasteInto(kApiField, "http://127.0.0.1:" + std::to_string(refused.Port()) + "/api?url=");
  PasteInto(kLinkBox, kShareLink);
  ResolveAndDismissMessage();
  // A failure leaves no link behind: what a copy takes is the empty result.
  EXPECT_EQ(ClipboardAfterCopy(""), "");
  // The program is still there and ends as usual.
  program_->Type(program_->Window(), "Escape");
  EXPECT_EQ(program_->WaitForExit(), 0);
}

}  // namespace
