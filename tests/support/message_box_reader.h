#pragma once

#include <QString>
#include <functional>

namespace test_support {

// What a message box showed.
struct SeenMessageBox {
  QString title;
  QString text;
  int icon = -1;      // QMessageBox::Icon
  int buttons = 0;    // QMessageBox::StandardButtons
  bool hasOwner = true;
  bool applicationModal = false;
};

// Waits in the background for the next modal message box, reports what it shows, then presses its OK button.
void DismissNextMessageBox(std::function<void(const SeenMessageBox&)> seen);

// Prints a seen box as lines of UTF-8 on standard output, for a parent process to read.
void PrintMessageBox(const SeenMessageBox& box);

}  // namespace test_support
