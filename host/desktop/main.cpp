// The desktop game: runs the application through the stand-in host.
#include "host/desktop/desktop_runner.h"

int main(int argc, char** argv) {
    return desktop::runDesktop(argc, argv);
}
