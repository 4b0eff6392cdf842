#pragma once

#include <functional>
#include <span>
#include <vector>

#include "app/main_window_definition.h"
#include "platform/window/window_definition.h"

namespace test_support {

// The program's MainWindow definition with each control passed through `edit` once. It holds
// the edited controls, so it must outlive the runtime started on its Definition().
class EditedMainWindow {
 public:
  explicit EditedMainWindow(const std::function<void(platform::ControlRecord&)>& edit)
      : window_(app::WindowDefinition().front()), controls_(window_.controls.begin(), window_.controls.end()) {
    for (platform::ControlRecord& control : controls_) edit(control);
    window_.controls = controls_;
  }
  EditedMainWindow(const EditedMainWindow&) = delete;
  EditedMainWindow& operator=(const EditedMainWindow&) = delete;

  [[nodiscard]] std::span<const platform::WindowRecord> Definition() const { return {&window_, 1}; }

 private:
  platform::WindowRecord window_;
  std::vector<platform::ControlRecord> controls_;
};

}  // namespace test_support
