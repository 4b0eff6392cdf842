// Loads a start window that cannot be had, with a test watching the error box.
// "unknown-window": an identifier the definition does not hold; "broken-picture": MainWindow
// with a copy icon that is no PNG.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <string_view>

#include "edited_main_window.h"
#include "message_box_reader.h"
#include "platform/runtime/application_framework.h"
#include "platform/runtime/runtime.h"
#include "platform/text/constant_area.h"
#include "resolver/main_window.h"

namespace {

int ShownWindowsBesidesTheBox() {
  int shown = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QMessageBox*>(window) == nullptr) ++shown;
  }
  return shown;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  const std::unique_ptr<QApplication> application = platform::CreateApplicationObject();
  test_support::DismissNextMessageBox([](const test_support::SeenMessageBox& box) {
    test_support::PrintMessageBox(box);
    std::printf("shown windows=%d\n", ShownWindowsBesidesTheBox());
    std::fflush(stdout);
  });

  static const unsigned char kNoPng[] = "no picture";
  const test_support::EditedMainWindow window([mode](platform::ControlRecord& control) {
    if (mode == "broken-picture" && control.name == platform::Constants().copyIconName) {
      control.kind = platform::PictureBoxKind{kNoPng};
    }
  });
  platform::StartRuntime(window.Definition());
  platform::LoadStartWindow(mode == "unknown-window" ? 12345 : resolver::kMainWindowId);
  std::printf("loaded\n");
  return 0;
}
