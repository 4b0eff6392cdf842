/*
 * Runs the program on an X display of its own and drives it from outside with xdotool and xclip.
 * The constructor creates the display, starts the program in its environment and keeps the id of
 * the window it waits for. Clicks and pastes are then aimed at that window, while Type takes the
 * window to use. Clipboard text is written through a temporary file and read back until it
 * matches.
 */
#include "program_on_display.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "poll_until.h"

namespace test_support {
namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr const char* kXclip = "/usr/bin/xclip";

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string SelectionName(ProgramOnDisplay::Selection selection) {
  return selection == ProgramOnDisplay::Selection::kPrimary ? "primary" : "clipboard";
}

}  // namespace

ProgramOnDisplay::ProgramOnDisplay(XDisplay::WindowManager windowManager, const std::vector<std::string>& arguments,
                                   const std::string& workingDirectory)
    : windowManager_(windowManager), display_(std::make_unique<XDisplay>(windowManager)) {
  // The display has to exist first, since its Environment() is what leads the program to it.
  program_ = std::make_unique<BackgroundProcess>(RESOLVER_EXECUTABLE, arguments, display_->Environment(),
                                                 BackgroundProcess::Options{.workingDirectory = workingDirectory});
  window_ = WaitForWindow("^Orvanta-Varnel");
}

std::optional<std::string> ProgramOnDisplay::Xdotool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{kXdotool};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::optional<std::string> printed = display_->RunClient(command);
  if (!printed) return std::nullopt;
  // A search may print several window ids, one a line; only the first is kept.
  return FirstLine(*printed);
}

std::string ProgramOnDisplay::WaitForWindow(const std::string& namePattern) const {
  // "--sync" makes xdotool wait until a match appears. If the command fails, the result is an
  // empty id.
  return Xdotool({"search", "--sync", "--onlyvisible", "--name", namePattern}).value_or("");
}

void ProgramOnDisplay::Type(const std::string& window, const std::string& keys) const {
  // windowactivate asks a window manager to raise and focus the window; without one, windowfocus
  // sets the input focus directly.
  const bool managed = windowManager_ == XDisplay::WindowManager::kOpenbox;
  Xdotool({managed ? "windowactivate" : "windowfocus", "--sync", window});
  std::vector<std::string> arguments{"key", "--clearmodifiers"};
  std::istringstream words(keys);
  // Keys are separated by blanks: "ctrl+a ctrl+v" becomes two arguments, pressed one after the
  // other.
  for (std::string key; words >> key;) arguments.push_back(key);
  Xdotool(arguments);
}

void ProgramOnDisplay::ClickAt(ClientPoint point, int button) const {
  // One connection keeps the move before the press; "--sync" would wait for a move that
  // does not come when the pointer already stands there.
  Xdotool({"mousemove", "--window", window_, std::to_string(point.x), std::to_string(point.y), "click",
           std::to_string(button)});
}

bool ProgramOnDisplay::PasteInto(ClientPoint box, const std::string& text) const {
  // The text must be in place before the keys are sent; ctrl+a then selects the old content, so
  // the paste replaces it.
  if (!SetClipboardText(text)) return false;
  ClickAt(box);
  Type(window_, "ctrl+a ctrl+v");
  return true;
}

std::optional<std::string> ProgramOnDisplay::ClipboardText(Selection selection) const {
  return display_->RunClient({kXclip, "-o", "-selection", SelectionName(selection)});
}

bool ProgramOnDisplay::SetClipboardText(const std::string& text, Selection selection) const {
  char path[] = "/tmp/clipboard-XXXXXX";
  // mkstemp creates the file and writes its real name into path; the descriptor is not needed, as
  // the stream opens the file by name.
  const int file = mkstemp(path);
  if (file < 0) return false;
  close(file);
  // The temporary stream is destroyed at the end of this statement, which flushes the text before
  // xclip reads the file.
  std::ofstream(path, std::ios::binary) << text;
  // xclip stays behind to serve the text; it must not hold on to our output pipe.
  const bool placed =
      display_->RunClient({"/bin/sh", "-c",
                           std::string(kXclip) + " -selection " + SelectionName(selection) + " -i " + path +
                               " >/dev/null 2>&1"})
          .has_value();
  std::filesystem::remove(path);
  // xclip takes the clipboard over from its background half, a moment after it returns.
  return placed && PollUntil([&] { return ClipboardText(selection) == text; }, std::chrono::seconds(10));
}

std::optional<int> ProgramOnDisplay::WaitForExit(std::chrono::milliseconds timeout) {
  return program_->WaitForExit(timeout);
}

}  // namespace test_support
