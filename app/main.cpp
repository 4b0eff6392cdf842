#include "app/run_program.h"
#include "platform/runtime/application_framework.h"

// The command line is not read: nothing on it changes the program.
int main() { return platform::RunApplicationFramework(&app::RunProgram); }
