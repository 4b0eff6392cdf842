#pragma once

namespace app {

// The entry routine: starts the runtime, loads MainWindow and runs the message loop until
// the window has gone. Always 0, which tells the framework the application has run.
int RunProgram();

}  // namespace app
