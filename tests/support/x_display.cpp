#include "x_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "child_process.h"
#include "poll_until.h"

namespace test_support {
namespace {

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "x-display-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// Xvfb picks the first free display number and writes it to the descriptor it is given.
std::string ReadDisplayNumber(int descriptor) {
  std::string number;
  char c = 0;
  while (read(descriptor, &c, 1) == 1 && c != '\n') number.push_back(c);
  return number;
}

}  // namespace

XDisplay::XDisplay(WindowManager windowManager) : home_(MakeTemporaryFolder()) {
  std::filesystem::create_directory(home_ / "runtime");
  std::filesystem::permissions(home_ / "runtime", std::filesystem::perms::owner_all);

  // Servers that start and stop side by side can race for a display number and leave one
  // that no client reaches, or that the window manager then fails to open; such a server is
  // replaced by a fresh one.
  constexpr int kAttempts = 5;
  for (int attempt = 1; !StartServer() || !StartWindowManager(windowManager); ++attempt) {
    if (attempt == kAttempts) throw std::runtime_error("Xvfb with its window manager did not start");
  }
}

bool XDisplay::StartWindowManager(WindowManager windowManager) {
  if (windowManager == WindowManager::kNone) return true;
  windowManager_ = std::make_unique<BackgroundProcess>("/usr/bin/openbox", std::vector<std::string>{"--sm-disable"},
                                                       Environment(), BackgroundProcess::Options{});
  // Managing once it has announced itself on the root window; one that could not open the
  // display ends instead.
  bool announced = false;
  PollUntil(
      [this, &announced] {
        if (windowManager_->WaitForExit(std::chrono::milliseconds(0)).has_value()) return true;
        announced = RunClient({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                        .value_or("")
                        .find("window id") != std::string::npos;
        return announced;
      },
      std::chrono::seconds(20), std::chrono::milliseconds(50));
  if (announced) return true;
  windowManager_.reset();
  server_.reset();
  return false;
}

bool XDisplay::StartServer() {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  server_ = std::make_unique<BackgroundProcess>(
      "/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
      std::vector<std::string>{}, BackgroundProcess::Options{.descriptorForChild = pipeEnds[1]});
  close(pipeEnds[1]);
  const std::string number = ReadDisplayNumber(pipeEnds[0]);
  close(pipeEnds[0]);
  name_ = ":" + number;
  if (!number.empty() && RunClient({"/usr/bin/xprop", "-root", "-len", "0"}, std::chrono::seconds(5))) return true;
  server_.reset();
  return false;
}

XDisplay::~XDisplay() {
  windowManager_.reset();
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

std::vector<std::string> XDisplay::Environment() const {
  return {"DISPLAY=" + name_,
          "HOME=" + home_.string(),
          "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(),
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home_ / "no-bus").string(),
          "QT_QPA_PLATFORM=xcb"};
}

std::optional<std::string> XDisplay::RunClient(const std::vector<std::string>& command, std::chrono::seconds timeout) const {
  std::vector<std::string> arguments{std::to_string(timeout.count())};
  arguments.insert(arguments.end(), command.begin(), command.end());
  const ChildResult result = RunChild("/usr/bin/timeout", arguments, Environment());
  if (result.exitCode != 0) return std::nullopt;
  return result.output;
}

}  // namespace test_support
