// libFuzzer target for the saga level source (levels.txt) and the tables written from it.
#include "saga/board/level_source.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Buzzaria::LevelSource source = Buzzaria::LevelSource::parse(fuzz::asText(data, size), "fuzz");
    if (source.error.empty()) source.writeTables("fuzz");
    return 0;
}
