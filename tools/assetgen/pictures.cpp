/*
 * Parses the command line, writes the screens, then the help pages, and prints the number of files
 * written.
 */
#include "tools/assetgen/pictures.h"

#include <cstdio>

using namespace assetgen;

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_pictures");
    Output out(args.out);
    writeScreens(out);
    writeHelpPages(out);
    std::printf("assetgen_pictures: %d files\n", out.filesWritten());
    return 0;
}
