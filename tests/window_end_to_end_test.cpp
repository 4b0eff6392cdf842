// The real program on a real X server: it starts, shows MainWindow and ends with exit
// code 0 however the window is closed, also while a resolve waits for its answer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "local_http_server.h"
#include "main_window_points.h"
#include "poll_until.h"
#include "program_on_display.h"

namespace {

using test_support::LocalHttpServer;
using test_support::ProgramOnDisplay;
using test_support::XDisplay;
using namespace std::chrono_literals;

class EndToEnd : public testing::Test {
 protected:
  void Start(XDisplay::WindowManager windowManager, const std::vector<std::string>& arguments = {},
             const std::string& workingDirectory = {}) {
    program_ = std::make_unique<ProgramOnDisplay>(windowManager, arguments, workingDirectory);
    ASSERT_FALSE(program_->Window().empty()) << "no window appeared on " << program_->Display().Name();
  }

  void Type(const std::string& keys) { program_->Type(program_->Window(), keys); }
  std::optional<int> ExitCode() { return program_->WaitForExit(); }

  std::unique_ptr<ProgramOnDisplay> program_;
};

TEST_F(EndToEnd, ShowsItsCaptionWhateverTheArgumentsAndTheDirectory) {
  // Qt would go offscreen and change its style and direction if it saw these.
  Start(XDisplay::WindowManager::kNone, {"-platform", "offscreen", "-style", "windows", "-reverse", "extra"}, "/");
  EXPECT_EQ(program_->Xdotool({"getwindowname", program_->Window()}), "Orvanta-Varnel博客开源blog.varnel.example");
  const std::filesystem::path directory =
      std::filesystem::read_symlink("/proc/" + std::to_string(program_->Process().Pid()) + "/cwd");
  EXPECT_EQ(directory, std::filesystem::canonical(RESOLVER_EXECUTABLE).parent_path());
}

TEST_F(EndToEnd, EscEndsTheProgramWithExitCodeZero) {
  Start(XDisplay::WindowManager::kNone);
  Type("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

// The window's client rectangle and the frame the window manager put round it.
struct Frame {
  int clientX = 0, clientY = 0, clientWidth = 0, clientHeight = 0;
  int left = 0, right = 0, top = 0, bottom = 0;

  [[nodiscard]] int OuterX() const { return clientX - left; }
  [[nodiscard]] int OuterY() const { return clientY - top; }
  [[nodiscard]] int OuterWidth() const { return left + clientWidth + right; }
  [[nodiscard]] int OuterHeight() const { return top + clientHeight + bottom; }
};

// From xwininfo's lines such as "Absolute upper-left X:  254".
int Field(const std::string& info, const std::string& label) {
  const std::size_t at = info.find(label);
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + label.size()));
}

Frame FrameOf(const XDisplay& display, const std::string& window) {
  Frame frame;
  const std::string extents = display.RunClient({"/usr/bin/xprop", "-id", window, "_NET_FRAME_EXTENTS"}).value_or("");
  std::istringstream numbers(extents.substr(extents.find('=') + 1));
  char comma = 0;
  numbers >> frame.left >> comma >> frame.right >> comma >> frame.top >> comma >> frame.bottom;
  const std::string info = display.RunClient({"/usr/bin/xwininfo", "-id", window}).value_or("");
  frame.clientX = Field(info, "Absolute upper-left X:");
  frame.clientY = Field(info, "Absolute upper-left Y:");
  frame.clientWidth = Field(info, "Width:");
  frame.clientHeight = Field(info, "Height:");
  return frame;
}

// The frame comes a moment after the window shows; the window then fits into it.
Frame SettledFrameOf(const XDisplay& display, const std::string& window) {
  Frame frame;
  test_support::PollUntil(
      [&] {
        frame = FrameOf(display, window);
        return frame.top != 0 && frame.OuterWidth() == 515 && frame.OuterHeight() == 303;
      },
      20s, 50ms);
  return frame;
}

TEST_F(EndToEnd, UnderAWindowManagerTheOuterSizeIs515By303CentredOnTheScreen) {
  Start(XDisplay::WindowManager::kOpenbox);
  const Frame frame = SettledFrameOf(program_->Display(), program_->Window());
  EXPECT_GT(frame.top, 0);
  EXPECT_EQ(frame.OuterWidth(), 515);
  EXPECT_EQ(frame.OuterHeight(), 303);
  EXPECT_EQ(frame.OuterX(), (1024 - 515) / 2);
  EXPECT_EQ(frame.OuterY(), (768 - 303) / 2);
}

enum class CloseWay { kEscape, kAltF4, kCloseBox, kCloseRequest };

std::string NameOf(CloseWay way) {
  switch (way) {
    case CloseWay::kEscape:
      return "Escape";
    case CloseWay::kAltF4:
      return "AltF4";
    case CloseWay::kCloseBox:
      return "CloseBox";
    case CloseWay::kCloseRequest:
      return "CloseRequest";
  }
  return "Unknown";
}

void PrintTo(CloseWay way, std::ostream* out) { *out << NameOf(way); }

class ClosingTheWindow : public EndToEnd, public testing::WithParamInterface<CloseWay> {
 protected:
  void AskToClose(CloseWay way) {
    switch (way) {
      case CloseWay::kEscape:
        Type("Escape");
        break;
      case CloseWay::kAltF4:
        Type("alt+F4");
        break;
      case CloseWay::kCloseBox: {
        // openbox's close box is the rightmost button of the caption bar.
        const Frame frame = SettledFrameOf(program_->Display(), program_->Window());
        const int x = frame.OuterX() + frame.OuterWidth() - 10;
        const int y = frame.OuterY() + frame.top / 2;
        EXPECT_TRUE(program_->Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
        break;
      }
      case CloseWay::kCloseRequest:
        // What the window menu's Close asks of the window.
        EXPECT_TRUE(program_->Display().RunClient({"/usr/bin/wmctrl", "-i", "-c", program_->Window()}));
        break;
    }
  }
};

TEST_P(ClosingTheWindow, EndsTheProgramWithExitCodeZero) {
  Start(XDisplay::WindowManager::kOpenbox);
  AskToClose(GetParam());
  EXPECT_EQ(ExitCode(), 0);
}

// The handler holds the program up while it waits for its answer; what the user asks for
// meanwhile is read only once the answer is in.
TEST_P(ClosingTheWindow, DuringADownloadClosesOnceTheMessageBoxHasBeenDismissed) {
  LocalHttpServer api([](const std::string&, test_support::ServerConnection& connection) {
    std::this_thread::sleep_for(3s);
    connection.Write(test_support::HttpResponse(200, R"("http://dl.example/f",)"));
  });
  Start(XDisplay::WindowManager::kOpenbox);
  ASSERT_TRUE(program_->PasteInto(test_support::kApiField, api.Url("/api?url=")));
  program_->ClickAt(test_support::kResolveButton);
  ASSERT_TRUE(api.WaitForRequests(1, 20s)) << "the request did not come";

  AskToClose(GetParam());
  const std::string box = program_->WaitForWindow("^来自Varnel博客$");
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  // The close waits for the handler, which waits for the box.
  EXPECT_EQ(program_->WaitForExit(500ms), std::nullopt);
  program_->Type(box, "Return");
  EXPECT_EQ(ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, ClosingTheWindow,
                         testing::Values(CloseWay::kEscape, CloseWay::kAltF4, CloseWay::kCloseBox,
                                         CloseWay::kCloseRequest),
                         [](const testing::TestParamInfo<CloseWay>& instance) { return NameOf(instance.param); });

}  // namespace
