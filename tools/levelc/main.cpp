// levelc: compiles the readable level and map sources into the C++ tables of the saga library.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "saga/board/level_source.h"
#include "saga/board/map_source.h"

namespace {

// Reads in binary mode so the bytes arrive without newline translation. When the file cannot be
// opened, text keeps its old value.
bool readFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Leaves an unchanged file alone so that the library is not rebuilt for nothing.
bool writeFile(const char* path, const std::string& text) {
    // A missing output file makes readFile() fail, which leads on to the write just as changed
    // content does.
    std::string old;
    if (readFile(path, old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out write errors still hidden in the buffer, such as a full disk. A
    // failed open also ends up as false, because the stream is already in a failed state.
    return static_cast<bool>(out.flush());
}

// Cuts after the last '/': "data/levels.txt" gives "levels.txt", and a path without a slash comes
// back whole.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count leaves the mode empty, so the check below rejects it before argv[2]
    // or argv[3] is read.
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode != "levels" && mode != "map") {
        std::fprintf(stderr, "usage: levelc levels|map SOURCE.txt OUT.cpp\n");
        return 2;
    }
    std::string text;
    if (!readFile(argv[2], text)) {
        std::fprintf(stderr, "levelc: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::string name = baseName(argv[2]);
    std::string tables, error;
    std::size_t count = 0;
    if (mode == "levels") {
        const Buzzaria::LevelSource source = Buzzaria::LevelSource::parse(text, argv[2]);
        error = source.error;
        tables = source.writeTables(name);
        count = source.levels.size();
    } else {
        const Buzzaria::MapSource source = Buzzaria::MapSource::parse(text, argv[2]);
        error = source.error;
        tables = source.writeTables(name);
        count = source.planets.size() + source.items.size();
    }
    // The tables were generated even if parsing failed; stopping here, before writeFile(), leaves
    // the previous output file as it was.
    if (!error.empty()) {
        std::fprintf(stderr, "levelc: %s\n", error.c_str());
        return 1;
    }
    if (!writeFile(argv[3], tables)) {
        std::fprintf(stderr, "levelc: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("levelc: %zu %s from %s\n", count, mode == "levels" ? "levels" : "map items",
                name.c_str());
    return 0;
}
