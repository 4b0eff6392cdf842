#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "background_process.h"

namespace test_support {

// An X server of the test's own (Xvfb, 1024 x 768 x 24, on the first free display number),
// with openbox managing its windows when asked, and a home of its own for the programs
// shown there. Everything goes with the object.
class XDisplay {
 public:
  enum class WindowManager { kNone, kOpenbox };

  explicit XDisplay(WindowManager windowManager);
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay();

  [[nodiscard]] const std::string& Name() const { return name_; }

  // For a Qt program on this display: DISPLAY, HOME, XDG_RUNTIME_DIR, no D-Bus session.
  [[nodiscard]] std::vector<std::string> Environment() const;

  // Runs an X client such as xdotool to its end; what it printed, or nothing after the
  // time-out or a failure.
  [[nodiscard]] std::optional<std::string> RunClient(const std::vector<std::string>& command,
                                      std::chrono::seconds timeout = std::chrono::seconds(20)) const;

 private:
  // Starts Xvfb on the first free display number; false when no client can reach it.
  bool StartServer();
  bool StartWindowManager(WindowManager windowManager);

  std::filesystem::path home_;
  std::string name_;
  std::unique_ptr<BackgroundProcess> server_;
  std::unique_ptr<BackgroundProcess> windowManager_;
};

}  // namespace test_support
