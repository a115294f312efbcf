#pragma once
// A host for tests of game code: records every call with its arguments (texts copied) and
// lets the test answer, for example by sending the event a real host would send.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frame/platform/host_bridge.h"

class RecordingHostBridge : public HostBridge {
public:
    // A recorded argument: the text (nullopt for null), bool, int, float or long long.
    using Value = std::variant<std::optional<std::string>, bool, int, float, long long>;

    struct Call {
        std::string method;
        std::string signature;
        std::vector<Value> args;
        // HostBridge::argumentsMatch of the signature and the arguments as passed.
        bool argumentsMatchSignature = false;
    };

    void callStatic(const char* method, const char* signature,
                    std::span<const HostArg> args) override;

    const std::vector<Call>& calls() const { return _calls; }
    // The recorded calls of one method, in order.
    std::vector<Call> callsTo(const std::string& method) const;
    void clear() { _calls.clear(); }

    // Runs after each call has been recorded, inside the call.
    void setAnswer(std::function<void(const Call&)> answer) { _answer = std::move(answer); }

private:
    std::vector<Call> _calls;
    std::function<void(const Call&)> _answer;
};
