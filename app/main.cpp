#include "application_framework.h"
#include "run_program.h"

// The command line is not read: nothing on it changes the program.
int main() { return platform::RunApplicationFramework(&app::RunProgram); }
