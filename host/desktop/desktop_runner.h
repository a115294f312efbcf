#pragma once
// Command line and frame loop of the desktop game.
namespace desktop {

// Parses the arguments, launches the application and runs frames until asked to stop.
// Returns the process exit code.
int runDesktop(int argc, char** argv);

}  // namespace desktop
