#pragma once
// Command line and frame loops of the desktop game: a window, or headless.
namespace desktop {

struct RunOptions;

// Parses the arguments, launches the application and runs frames until asked to stop.
// Returns the process exit code: 0 after a clean stop, 1 when the game cannot run (no display,
// no renderer, launch or screenshot failed), 2 for unusable arguments.
int runDesktop(int argc, char** argv);
int runDesktop(const RunOptions& options);

}  // namespace desktop
