#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window/window_definition.h"

class QObject;
class QWidget;

// The runtime state of the process: the GUI thread, the window definition, the loaded
// windows, the loop-running flag and the quit value. Everything here runs on the GUI thread.
namespace platform {

// Prepares what the windows and the handlers need: the current directory becomes the
// executable's folder (a failure is ignored), the calling thread becomes the GUI thread,
// a failed RuntimeAlloc becomes a ReportFatalError (message, 0, 0), the control kinds are
// made usable and the definition is kept until ShutdownRuntime.
// The application object must exist.
void StartRuntime(std::span<const WindowRecord> definition);

// Builds the window of the definition with this identifier, with all its controls, shows
// and activates it and adds it to the loaded windows. Returns only on success: a window that
// cannot be built is reported by ReportFatalError ("载入启动窗口失败", windowId, 0).
void LoadStartWindow(std::int32_t windowId);

// Sets the loop-running flag and processes messages until the quit request, which the last
// loaded window posts as it goes; returns at once when no window is loaded.
void RunMessageLoop();

// Releases what the runtime and the loaded windows hold; a second run finds nothing left.
void ShutdownRuntime();

// The value the quit request carries, and so the exit code after a close.
inline constexpr int kQuitValue = 0;

// The tag texts of a window of the definition and of one of its controls, where
// control 0 stands for the window itself; empty for what the definition does not hold.
struct WindowTags {
  std::string_view window;
  std::string_view control;
};
[[nodiscard]] WindowTags FindWindowTags(std::int32_t windowId, std::int32_t controlId);

// The loaded window with this identifier, or nullptr.
[[nodiscard]] QWidget* FindLoadedWindow(std::int32_t windowId);

// The control of this name (GBK) in a loaded window, or nullptr. Window controls are
// widgets; the balloon-tip control is a platform::BalloonTip.
[[nodiscard]] QObject* FindControl(std::int32_t windowId, std::string_view controlName);

}  // namespace platform
