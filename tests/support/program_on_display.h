#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "background_process.h"
#include "main_window_points.h"
#include "x_display.h"

namespace test_support {

// The real program on an X server of its own, driven as a user would through xdotool.
class ProgramOnDisplay {
 public:
  ProgramOnDisplay(XDisplay::WindowManager windowManager, const std::vector<std::string>& arguments = {},
                   const std::string& workingDirectory = {});

  [[nodiscard]] const XDisplay& Display() const { return *display_; }
  [[nodiscard]] const BackgroundProcess& Process() const { return *program_; }
  // The main window's X id, empty when no window appeared.
  [[nodiscard]] const std::string& Window() const { return window_; }

  // The first line of what xdotool printed, nothing when it failed.
  std::optional<std::string> Xdotool(const std::vector<std::string>& arguments) const;
  // The visible window whose name matches the pattern, once it is there; empty after the time-out.
  [[nodiscard]] std::string WaitForWindow(const std::string& namePattern) const;
  // Gives the window the keyboard focus, then types the keys, such as "ctrl+a BackSpace".
  void Type(const std::string& window, const std::string& keys) const;
  // A press and release of the button at a point of the main window.
  void ClickAt(ClientPoint point, int button = 1) const;
  // Replaces the text of the main window's box at that point with this one, pasted from the
  // clipboard as a user does; false when the clipboard could not be filled.
  [[nodiscard]] bool PasteInto(ClientPoint box, const std::string& text) const;

  // The X selection that a copy fills, or the one that selecting text fills.
  enum class Selection { kClipboard, kPrimary };
  // The plain text of the selection, nothing when no program holds one.
  [[nodiscard]] std::optional<std::string> ClipboardText(Selection selection = Selection::kClipboard) const;
  // Puts the text into the selection, owned by xclip.
  bool SetClipboardText(const std::string& text, Selection selection = Selection::kClipboard) const;

  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

 private:
  XDisplay::WindowManager windowManager_;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<BackgroundProcess> program_;
  std::string window_;
};

}  // namespace test_support
