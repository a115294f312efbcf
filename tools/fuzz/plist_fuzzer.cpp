// libFuzzer target for XML property lists (sheet frame lists, particle descriptions, language
// files) and the lenient reads the game makes of their values.
#include <string>

#include "engine/platform/plist.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

// Reads every value the way callers do; containers are walked to the bottom.
void readAll(const engine::PlistValue& value, int depth) {
    value.asDouble();
    value.asFloat();
    value.asInt();
    value.asBool();
    value.asString();
    if (depth > 64) return;
    for (const auto& [key, member] : value.asDict()) {
        fuzz::check(value.has(key) && &value[key] == &member);
        readAll(member, depth + 1);
    }
    for (const engine::PlistValue& item : value.asArray()) readAll(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(fuzz::asText(data, size));
    std::string error;
    engine::PlistValue root = engine::parsePlist(text, &error);
    fuzz::check(!root.isNull() || !error.empty());
    readAll(root, 0);
    return 0;
}
