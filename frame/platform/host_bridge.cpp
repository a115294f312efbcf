/*
 * Routes host calls to the installed bridge, or to a fallback that drops them, and checks argument
 * lists against JNI signatures. HostBridge::call passes its arguments on unchecked; argumentsMatch
 * is a separate test that a bridge can use, walking the signature with kindOf while it steps
 * through the arguments.
 */
#include "frame/platform/host_bridge.h"

#include <cstring>

#include "engine/base/log.h"

namespace {

// Stands in until a host is installed. Arguments are never logged: they may carry saves,
// tokens or account ids.
class NoHostBridge : public HostBridge {
public:
    void callStatic(const char* method, const char*, std::span<const HostArg>) override {
#ifndef NDEBUG
        engine::log("HostBridge: no host, %s dropped", method ? method : "(null)");
#else
        (void)method;
#endif
    }
};

std::unique_ptr<HostBridge>& installed() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

// Index of the variant alternative that a JNI type descriptor stands for, or -1.
int kindOf(const char*& p) {
    // The numbers follow the order of alternatives in HostArg, so reordering that variant breaks
    // the match. A known descriptor also moves p past itself.
    switch (*p) {
        case 'Z':
            ++p;
            return 1;
        case 'I':
            ++p;
            return 2;
        case 'F':
            ++p;
            return 3;
        case 'J':
            ++p;
            return 4;
        case 'L': {
            static constexpr const char STRING[] = "Ljava/lang/String;";
            if (std::strncmp(p, STRING, sizeof STRING - 1) != 0) return -1;
            p += sizeof STRING - 1;
            return 0;
        }
        default:
            return -1;
    }
}

}  // namespace

HostBridge::~HostBridge() = default;

void HostBridge::install(std::unique_ptr<HostBridge> bridge) {
    installed() = std::move(bridge);
}

HostBridge* HostBridge::get() {
    static NoHostBridge none;
    HostBridge* bridge = installed().get();
    return bridge ? bridge : &none;
}

void HostBridge::call(const char* method, const char* signature,
                      std::initializer_list<HostArg> args) {
    get()->callStatic(method, signature, std::span<const HostArg>(args.begin(), args.size()));
}

bool HostBridge::argumentsMatch(const char* signature, std::span<const HostArg> args) {
    if (!signature || *signature != '(') return false;
    const char* p = signature + 1;
    std::size_t index = 0;
    while (*p && *p != ')') {
        int kind = kindOf(p);
        if (kind < 0 || index >= args.size() || static_cast<int>(args[index].index()) != kind)
            return false;
        ++index;
    }
    // Also false when the signature ended before ')'; the checks run left to right, so nothing
    // past the terminator is read.
    return *p == ')' && p[1] == 'V' && p[2] == '\0' && index == args.size();
}
