#pragma once

#include <string_view>

namespace platform {

// Shows a GBK message under a GBK title with one OK button and no icon, owned by no
// window and modal for every window of the program; returns once it is closed. First it
// hands out the events waiting in the queue, for 200 ms at most: the caller's windows get
// their waiting input and close requests before the box opens.
void ShowMessageBox(std::string_view message, std::string_view title);

}  // namespace platform
