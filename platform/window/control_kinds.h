#pragma once

#include <QObject>

#include "platform/window/loaded_window.h"
#include "platform/window/window_definition.h"

namespace platform {

// Creates the control of one record as a child of the window, hidden, with its kind's
// settings, rectangle, enabled state, focus policy, pointer and event bindings. Nothing
// when it cannot be built.
[[nodiscard]] QObject* CreateControl(const ControlRecord& record, LoadedWindow& window);

}  // namespace platform
