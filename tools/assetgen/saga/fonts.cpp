// Stage "saga_fonts": the saga game's two TrueType files under the names its code asks for.
#include <cstdio>
#include <string>

#include "saga/board/common_constant.h"
#include "tools/assetgen/common/canvas.h"
#include "tools/assetgen/common/output.h"

using namespace assetgen;

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv, "assetgen_saga_fonts");
    Output out(args.out);
    const std::string folder = "Buzzaria/fonts/";
    // Both free fonts cover ASCII and Vietnamese.
    out.copy(folder + Buzzaria::CommonConstant::FILE_FONT_NAME, fontFile(Font::SansBold));
    out.copy(folder + Buzzaria::CommonConstant::FILE_FONT_MENU_NAME, fontFile(Font::LiberationBold));
    out.copy(folder + "FONTS-LICENSE-DejaVu.txt", "/usr/share/doc/fonts-dejavu-core/copyright");
    out.copy(folder + "FONTS-LICENSE-Liberation.txt", "/usr/share/doc/fonts-liberation2/copyright");
    std::printf("assetgen_saga_fonts: %d files\n", out.filesWritten());
    return 0;
}
