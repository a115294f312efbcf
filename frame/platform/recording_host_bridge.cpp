/*
 * Stores each host call as a Call and then runs the test's answer, if one is set. Arguments are
 * converted from HostArg to Value one by one, so the record owns its texts and outlives the
 * caller's buffers. Recording comes first, so an answer that looks at the list finds its own call
 * there.
 */
#include "frame/platform/recording_host_bridge.h"

namespace {

struct ToValue {
    RecordingHostBridge::Value operator()(HostText text) const {
        // Null becomes nullopt and "" an empty string, so a test can tell them apart.
        if (!text.utf8) return std::optional<std::string>();
        return std::optional<std::string>(text.utf8);
    }
    RecordingHostBridge::Value operator()(bool v) const { return v; }
    RecordingHostBridge::Value operator()(int v) const { return v; }
    RecordingHostBridge::Value operator()(float v) const { return v; }
    RecordingHostBridge::Value operator()(long long v) const { return v; }
};

}  // namespace

void RecordingHostBridge::callStatic(const char* method, const char* signature,
                                     std::span<const HostArg> args) {
    Call call;
    call.method = method ? method : "";
    call.signature = signature ? signature : "";
    call.args.reserve(args.size());
    for (const HostArg& arg : args) call.args.push_back(std::visit(ToValue{}, arg));
    call.argumentsMatchSignature = argumentsMatch(signature, args);
    _calls.push_back(std::move(call));
    if (_answer) {
        // The answer may record further calls, so it gets its own copy.
        Call recorded = _calls.back();
        // A nested callStatic can grow _calls and move its elements, which would leave a reference
        // into the vector dangling.
        _answer(recorded);
    }
}

std::vector<RecordingHostBridge::Call> RecordingHostBridge::callsTo(
    const std::string& method) const {
    std::vector<Call> found;
    for (const Call& call : _calls)
        if (call.method == method) found.push_back(call);
    return found;
}
