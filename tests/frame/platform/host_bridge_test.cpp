/*
 * Checks how named host calls with JNI-style signatures are matched, delivered and recorded.
 * argumentsMatch is tried alone against a table, while install, get and call share one
 * process-wide bridge, so the tests that touch it leave nullptr installed at the end. The last two
 * tests call a RecordingHostBridge directly and never install it.
 */
#include "frame/platform/host_bridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "frame/platform/recording_host_bridge.h"

namespace {

TEST(HostBridgeTest, ArgumentsMatchTheSignatureKindByKind) {
    struct Case {
        const char* signature;
        std::vector<HostArg> args;
        bool matches;
    } cases[] = {
        {"()V", {}, true},
        {"()V", {1}, false},
        {"(Ljava/lang/String;)V", {HostText{"a"}}, true},
        {"(Ljava/lang/String;)V", {HostText{nullptr}}, true},
        {"(Ljava/lang/String;)V", {}, false},
        {"(Ljava/lang/String;)V", {true}, false},
        {"(Ljava/lang/String;Ljava/lang/String;J)V", {HostText{"a"}, HostText{"b"}, 1LL}, true},
        {"(Ljava/lang/String;Ljava/lang/String;J)V", {HostText{"a"}, HostText{"b"}, 1}, false},
        {"(IF)V", {1, 2.0f}, true},
        {"(IF)V", {1.0f, 2}, false},
        {"(IILjava/lang/String;)V", {1, 2, HostText{"c"}}, true},
        {"(Z)V", {true}, true},
        {"(Z)V", {1}, false},
        {"(I)V", {1, 2}, false},
        {"(Ljava/lang/Object;)V", {HostText{"a"}}, false},
        {"(Ljava/lang/Str", {HostText{"a"}}, false},
        {"([B)V", {HostText{"a"}}, false},
        {"(I)I", {1}, false},
        {"(I)Vx", {1}, false},
        {"(I", {1}, false},
        {"I)V", {1}, false},
        {"", {}, false},
        {nullptr, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature ? c.signature : "(null)");
        EXPECT_EQ(HostBridge::argumentsMatch(c.signature, c.args), c.matches);
    }
}

TEST(HostBridgeTest, WithoutAHostCallsAreDroppedAndTheirArgumentsNeverLogged) {
    std::vector<std::string> lines;
    engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    HostBridge::install(nullptr);
    ASSERT_NE(HostBridge::get(), nullptr);
    HostBridge::call("saveEncryptGameData", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {HostText{"totalCoin"}, HostText{"secret-envelope"}});
    // The sink holds a reference to the local vector, so it is removed before the vector goes out
    // of scope.
    engine::Log::setSink(nullptr);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("secret-envelope"), std::string::npos);
#ifndef NDEBUG
    // The dropped call is reported by method name in debug builds; with NDEBUG defined, the search
    // for the argument text is the sole check on the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("saveEncryptGameData"), std::string::npos);
#endif
}

TEST(HostBridgeTest, TheInstalledHostReceivesCallsUntilReplaced) {
    auto first = std::make_unique<RecordingHostBridge>();
    // install takes ownership, so the raw pointer is taken before the move and is not used after
    // the next install.
    RecordingHostBridge* recorder = first.get();
    HostBridge::install(std::move(first));
    EXPECT_EQ(HostBridge::get(), recorder);
    HostBridge::call("saveRemoteToken", "()V");
    EXPECT_EQ(recorder->calls().size(), 1u);
    HostBridge::install(nullptr);
    EXPECT_NE(HostBridge::get(), nullptr);
}

TEST(HostBridgeTest, ARecordingHostAnswersAfterRecordingEachCall) {
    RecordingHostBridge host;
    std::vector<std::string> seen;
    // The answer runs after its call is stored, and may re-enter the host: "first" is stored, the
    // size reads 1, then the nested "second" is stored and the size reads 2. Nesting stops there
    // because "second" triggers no further call.
    host.setAnswer([&](const RecordingHostBridge::Call& call) {
        seen.push_back(call.method + " after " + std::to_string(host.calls().size()));
        // A host may answer with a call of its own; it is recorded too.
        if (call.method == "first") host.callStatic("second", "()V", {});
    });
    host.callStatic("first", "()V", {});
    EXPECT_EQ(seen, (std::vector<std::string>{"first after 1", "second after 2"}));
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.callsTo("second").size(), 1u);
    EXPECT_TRUE(host.callsTo("first")[0].argumentsMatchSignature);
}

TEST(HostBridgeTest, ARecordingHostMarksArgumentsThatDoNotFit) {
    RecordingHostBridge host;
    // The signature wants an int but gets a text. The call is still recorded with its argument
    // intact, and just the match flag turns false.
    const HostArg wrong[] = {HostText{"a"}};
    host.callStatic("showLeaderBoard", "(I)V", wrong);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_FALSE(host.calls()[0].argumentsMatchSignature);
    EXPECT_EQ(host.calls()[0].args[0], RecordingHostBridge::Value(std::optional<std::string>("a")));
}

}  // namespace
