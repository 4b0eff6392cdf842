#pragma once

namespace platform {

// With no session bus address in the environment, libdbus looks for the user's bus at
// $XDG_RUNTIME_DIR/bus and, finding none, starts a bus of its own (autolaunch) that outlives
// the program and leaves a file in the home folder. This names the one place to look, so
// that a bus which is there is found and none is started. Call before the application object.
void KeepDbusFromStartingASessionBus();

}  // namespace platform
