// The cloud-server command killed (SIGKILL) in the middle of a stream of gold operations and
// started again on its database: every acknowledged operation is kept and none counts twice.
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "tests/tools/cloud-server/cloud_test_support.h"

// Starts the cloud-server executable as a child process, sends it gold operations one at a time,
// kills it from a second thread after a random delay, and starts it again on the same database
// file. Operations are numbered g0, g1 and so on and add 1 gold, so the balance right after
// operation i is i + 1 and can be checked by counting. ServerProcess owns the child and the read
// end of its output pipe, while addGold turns one request into a GoldAnswer. The counters sent and
// acknowledged carry the expected state from one run to the next.
extern char** environ;

namespace {

using cloud_test::sum;

Json::Value parsed(const std::string& text) {
    Json::Value value;
    // The parse result is ignored: an empty body leaves a null value, whose members read as null
    // too.
    Json::Reader().parse(text, value);
    return value;
}

// The command on `database`, its stdout read through a pipe.
class ServerProcess {
public:
    ServerProcess(const std::string& settings, const std::string& database) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
        std::string program = CLOUD_SERVER_EXECUTABLE;
        std::vector<std::string> args = {program, "--settings", settings, "--database", database,
                                         "--time-limit", "60"};
        std::vector<char*> argv;
        // The pointers lead into args, so args must stay unchanged until the spawn is done.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) _pid = 0;
        posix_spawn_file_actions_destroy(&files);
        // The parent gives up its write end, or fgets below would wait forever on a child that
        // exits without printing.
        close(pipeEnds[1]);
        _out = fdopen(pipeEnds[0], "r");
        char line[128] = {};
        // Blocks until the first output line or the child's exit. Without the expected line the
        // port stays -1, which the test checks for.
        if (_out && std::fgets(line, sizeof line, _out)) {
            std::smatch match;
            std::string text = line;
            if (std::regex_match(text, match, std::regex("listening on 127\\.0\\.0\\.1:([0-9]+)\n")))
                _port = std::stoi(match[1]);
        }
    }
    ~ServerProcess() {
        kill();
        if (_out) std::fclose(_out);
    }
    int port() const { return _port; }
    // May be called twice: the pid is reset once the child is reaped, so the destructor does
    // nothing after the killer thread was here. The guard matters because pid 0 or -1 would signal
    // a whole group of processes.
    void kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        // The child is gone when this returns, so the next run does not share the database with
        // it.
        waitpid(_pid, &status, 0);
        _pid = 0;
    }

private:
    pid_t _pid = 0;
    FILE* _out = nullptr;
    int _port = -1;
};

struct GoldAnswer {
    bool arrived = false;
    int status = -1;
    int gold = -1;
    bool repeated = false;
};

GoldAnswer addGold(int port, const std::string& userId, const std::string& requestId) {
    Json::Value request;
    request["userId"] = userId;
    request["requestId"] = requestId;
    request["amount"] = 1;
    // The "1" is the amount above as text; the two change together.
    request["checksum"] = sum(userId + requestId + "1");
    Json::StreamWriterBuilder builder;
    cloud_test::Answer answer = cloud_test::post(port, "/addGold", Json::writeString(builder, request),
                                                 std::chrono::milliseconds(2000));
    GoldAnswer result;
    result.arrived = answer.arrived;
    Json::Value root = parsed(answer.body);
    result.status = root["status"].isInt() ? root["status"].asInt() : -1;
    result.gold = root["data"]["gold"].isInt() ? root["data"]["gold"].asInt() : -1;
    result.repeated = root["data"]["repeated"].asBool();
    return result;
}

TEST(KilledServer, AcknowledgedGoldOperationsSurviveAndNoneCountsTwice) {
    const auto folder = std::filesystem::temp_directory_path() / ("killed_server_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string settings = (folder / "settings.json").string();
    const std::string database = (folder / "cloud.sqlite").string();
    std::ofstream(settings) << R"({"checkSumSalt": ")" << cloud_test::kSalt << R"("})";

    const unsigned seed = std::random_device()();
    std::printf("KilledServer seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(20, 200);  // milliseconds of operations

    std::string userId;
    // Ids g0 to g(sent - 1) have been used, and acknowledged counts those known to be applied.
    int sent = 0;
    int acknowledged = 0;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        ServerProcess server(settings, database);
        ASSERT_GT(server.port(), 0);
        if (userId.empty()) {
            Json::Value login;
            login["uuid"] = "dev-1";
            login["checksum"] = sum("dev-1");
            userId = parsed(cloud_test::post(server.port(), "/logInDevice", Json::FastWriter().write(login)).body)
                         ["data"]["userId"].asString();
            ASSERT_FALSE(userId.empty());
        }
        // The last operation of the previous run may or may not have been applied: its repeat
        // says which, and after it every operation sent so far is in exactly once.
        if (sent > acknowledged) {
            // With 41 acknowledged and 42 sent, g41 goes out again. Either it was stored before
            // the kill and comes back as repeated, or it is applied now; the balance is 42 in both
            // cases.
            GoldAnswer again = addGold(server.port(), userId, "g" + std::to_string(sent - 1));
            ASSERT_EQ(again.status, 0);
            EXPECT_EQ(again.gold, again.repeated ? acknowledged + 1 : sent) << "applied at most once";
            acknowledged = sent;
        }
        std::atomic<bool> stop{false};
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
            server.kill();
            stop = true;
        });
        while (!stop) {
            const std::string id = "g" + std::to_string(sent++);
            GoldAnswer answer = addGold(server.port(), userId, id);
            // The id stays sent but not acknowledged, and the next run settles it.
            if (!answer.arrived) break;
            ASSERT_EQ(answer.status, 0);
            ASSERT_FALSE(answer.repeated);
            ASSERT_EQ(answer.gold, ++acknowledged) << id;
        }
        // The thread uses server by reference, so it must end before server leaves scope.
        killer.join();
        if (sent > acknowledged + 1) sent = acknowledged + 1;  // requests after the kill never left
    }
    ServerProcess server(settings, database);
    ASSERT_GT(server.port(), 0);
    if (sent > acknowledged) {
        GoldAnswer again = addGold(server.port(), userId, "g" + std::to_string(sent - 1));
        EXPECT_EQ(again.gold, again.repeated ? acknowledged + 1 : sent);
        acknowledged = sent;
    }
    // Samples the history evenly: 100 operations give a step of 5, fewer than 40 a step of 1.
    for (int i = 0; i < sent; i += std::max(1, sent / 20)) {
        GoldAnswer repeat = addGold(server.port(), userId, "g" + std::to_string(i));
        EXPECT_TRUE(repeat.repeated) << i;
        EXPECT_EQ(repeat.gold, i + 1) << "the balance operation " << i << " made";
    }
    EXPECT_GT(acknowledged, 6);
    std::filesystem::remove_all(folder);
}

}  // namespace
