#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "edited_main_window.h"
#include "platform/runtime/runtime.h"
#include "resolver/main_window.h"

namespace test_support {

// What the handlers bound by MainWindowTest were called with.
struct HandlerCalls {
  int clicks = 0;
  std::vector<std::array<int, 3>> presses;  // x, y, key state
  std::function<void()> duringClick;        // runs inside the click handler
};
HandlerCalls& Calls();

// MainWindow loaded in this process from the program's own definition, its click and
// copy-icon slots bound to handlers that record their calls.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  void SetUp() override;
  void TearDown() override;

  [[nodiscard]] static QWidget* Window() { return platform::FindLoadedWindow(resolver::kMainWindowId); }

  // A control by its name, written in Unicode here.
  template <class Control = QObject>
  [[nodiscard]] static Control* Find(const QString& name) {
    return qobject_cast<Control*>(FindByName(name));
  }

  // The name of the control that holds the keyboard focus, or an empty text.
  [[nodiscard]] static QString FocusedControl();

  // Key and mouse input as the window system hands it to the window under the pointer.
  static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = QPoint(-1, -1));

 private:
  static QObject* FindByName(const QString& name);

  EditedMainWindow window_;
};

}  // namespace test_support
