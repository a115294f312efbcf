#include "engine/text/system_fonts.h"

#include <strings.h>

namespace engine {
namespace {

#define LIBERATION "/usr/share/fonts/truetype/liberation2/"
#define DEJAVU "/usr/share/fonts/truetype/dejavu/"

constexpr const char* DEFAULT_FONT = LIBERATION "LiberationSans-Regular.ttf";

struct SystemFont {
    const char* name;
    const char* file;
};

// Liberation Sans has the metrics of the classic grotesques, so boxes laid out for them fit.
// DejaVu Sans is the wide, large x-height screen face. The felt-marker display faces become
// DejaVu Sans Bold: thick strokes with round joins and a large x-height, the closest shipped
// look. The black weight becomes Liberation Sans Bold, the heaviest grotesque shipped.
constexpr SystemFont SYSTEM_FONTS[] = {
    {"Arial", LIBERATION "LiberationSans-Regular.ttf"},
    {"Helvetica", LIBERATION "LiberationSans-Regular.ttf"},
    {"sans-serif", LIBERATION "LiberationSans-Regular.ttf"},
    {"Verdana", DEJAVU "DejaVuSans.ttf"},
    {"Market Felt", DEJAVU "DejaVuSans-Bold.ttf"},
    {"Marker Felt", DEJAVU "DejaVuSans-Bold.ttf"},
    {"MarkerFelt-Wide", DEJAVU "DejaVuSans-Bold.ttf"},
    {"MarkerFelt-Thin", DEJAVU "DejaVuSans.ttf"},
    {"sans-serif-black", LIBERATION "LiberationSans-Bold.ttf"},
};

}  // namespace

std::string systemFontFile(const std::string& fontName) {
    for (const SystemFont& font : SYSTEM_FONTS)
        if (::strcasecmp(font.name, fontName.c_str()) == 0) return font.file;
    return DEFAULT_FONT;
}

}  // namespace engine
