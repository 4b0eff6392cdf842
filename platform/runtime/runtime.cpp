#include "platform/runtime/runtime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <cassert>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/controls/accessible_controls.h"
#include "platform/runtime/fatal_error.h"
#include "platform/text/allocation_failure.h"
#include "platform/text/constant_area.h"
#include "platform/window/loaded_window.h"
#include "platform/window/window_builder.h"

namespace platform {
namespace {

struct RuntimeState {
  std::thread::id guiThread;
  std::span<const WindowRecord> definition;
  std::vector<std::unique_ptr<LoadedWindow>> loadedWindows;
  bool loopRunning = false;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

const WindowRecord* FindDefinition(std::int32_t windowId) {
  const auto& definition = State().definition;
  const auto found = std::ranges::find(definition, windowId, &WindowRecord::id);
  return found != definition.end() ? &*found : nullptr;
}

LoadedWindow* FindLoaded(std::int32_t windowId) {
  assert(std::this_thread::get_id() == State().guiThread);
  for (const auto& window : State().loadedWindows) {
    if (window->Id() == windowId) return window.get();
  }
  return nullptr;
}

void SetCurrentDirectoryToExecutableFolder() {
  std::error_code ignored;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
  if (!executable.empty()) std::filesystem::current_path(executable.parent_path(), ignored);
}

// The window has closed: it is destroyed and leaves the loaded windows; the last one
// to go ends a running loop.
void ReleaseWindow(LoadedWindow* window) {
  RuntimeState& state = State();
  std::erase_if(state.loadedWindows, [window](const auto& loaded) { return loaded.get() == window; });
  if (state.loadedWindows.empty() && state.loopRunning) QCoreApplication::exit(kQuitValue);
}

}  // namespace

void StartRuntime(std::span<const WindowRecord> definition) {
  RuntimeState& state = State();
  // From here a failed allocation is a fatal error, reported in its box.
  SetAllocationFailureHandler([](std::string_view message) { ReportFatalError(message, 0, 0); });
  SetCurrentDirectoryToExecutableFolder();
  state.guiThread = std::this_thread::get_id();
  InstallAccessibleControls();
  // Quitting is the runtime's own business, tied to the loaded windows.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  state.definition = definition;
  state.loopRunning = false;
}

void LoadStartWindow(std::int32_t windowId) {
  const WindowRecord* record = FindDefinition(windowId);
  std::unique_ptr<LoadedWindow> window = record != nullptr ? BuildWindow(*record) : nullptr;
  if (window == nullptr) ReportFatalError(Constants().loadWindowFailed, windowId, 0);

  LoadedWindow* loaded = window.get();
  // Queued: the window is destroyed after its close event has run to its end.
  QObject::connect(
      loaded, &LoadedWindow::Closed, QCoreApplication::instance(),
      [guard = QPointer<LoadedWindow>(loaded)] {
        if (!guard.isNull()) ReleaseWindow(guard.data());
      },
      Qt::QueuedConnection);
  loaded->show();
  loaded->activateWindow();
  State().loadedWindows.push_back(std::move(window));
}

void RunMessageLoop() {
  RuntimeState& state = State();
  state.loopRunning = true;
  if (state.loadedWindows.empty()) return;
  static_cast<void>(QCoreApplication::exec());
}

void ShutdownRuntime() {
  RuntimeState& state = State();
  state.loadedWindows.clear();
  state.definition = {};
  RemoveAccessibleControls();
}

WindowTags FindWindowTags(std::int32_t windowId, std::int32_t controlId) {
  const WindowRecord* record = FindDefinition(windowId);
  if (record == nullptr) return {};
  // The definition gives only the window a tag; control 0 is the window's own entry.
  return {record->tag, controlId == 0 ? record->tag : std::string_view()};
}

QWidget* FindLoadedWindow(std::int32_t windowId) { return FindLoaded(windowId); }

QObject* FindControl(std::int32_t windowId, std::string_view controlName) {
  const LoadedWindow* window = FindLoaded(windowId);
  return window != nullptr ? window->FindControl(controlName) : nullptr;
}

}  // namespace platform
