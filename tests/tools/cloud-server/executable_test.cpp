// The cloud-server command: its first line, its files, loopback only, and stopping.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/tools/cloud-server/cloud_test_support.h"

namespace {

using cloud_test::Answer;
using cloud_test::sum;

// Runs the built command as a child process in a scratch folder and checks it by its printed
// lines, its exit code and HTTP posts. A test writes the input files, calls start() for the first
// output line and portOf() to learn where to connect, then lets a shutdown request or the time
// limit end the server before finish() collects the exit code. The open pipe in process links
// these steps: start() sets it, finish() closes and clears it, and TearDown() uses it to see
// whether a child is left.
class CloudServerCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests that run at the same time out of one another's
        // files.
        folder = std::filesystem::temp_directory_path() /
                 ("cloud_command_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The salt sits one level down, so a run needs --salt-member cloud.salt to find it; a
        // refusal case below leaves that out on purpose.
        write("settings.json", R"({"cloud": {"salt": "Tk7vQ2mZp9Lx"}, "other": 1})");
    }
    void TearDown() override {
        // An ASSERT can leave a test before its own finish(), so the child is reaped here, before
        // its files go.
        if (process) finish();
        std::filesystem::remove_all(folder);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // command reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    std::string file(const std::string& name) const { return (folder / name).string(); }

    // Starts the command (a 30 s limit guards a failing test) and reads its first line.
    std::string start(const std::string& arguments) {
        // exec replaces the shell, so pclose() reports on the command itself; 2>&1 puts error
        // messages into the same pipe.
        std::string command = std::string("exec '") + CLOUD_SERVER_EXECUTABLE + "' " + arguments + " 2>&1";
        process = popen(command.c_str(), "r");
        if (!process) return {};
        char line[256] = {};
        if (!std::fgets(line, sizeof line, process)) return {};
        return line;
    }
    // Waits for the command to end; its exit code, and everything it printed after the first line.
    int finish(std::string* rest = nullptr) {
        char buffer[256];
        std::string text;
        while (std::fgets(buffer, sizeof buffer, process)) text += buffer;
        // The pipe is read to its end first, since a child blocked on a full pipe would not exit.
        int status = pclose(process);
        process = nullptr;
        if (rest) *rest = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static int portOf(const std::string& line) {
        std::smatch match;
        if (!std::regex_match(line, match, std::regex("listening on 127\\.0\\.0\\.1:([0-9]+)\n"))) return -1;
        return std::stoi(match[1]);
    }

    std::filesystem::path folder;
    FILE* process = nullptr;
};

TEST_F(CloudServerCommand, ServesWithItsFilesAndStopsOnRequest) {
    write("config.json", R"({"endpoints": {"/updateRemoteToken": {"fault": "httpStatus", "httpStatus": 503}}})");
    write("world.json", R"({"players": [{"facebookId": "1001", "friends": ["2001"]},
                                        {"facebookId": "2001", "level": 9, "chapter": 1}]})");
    std::string line = start("--settings " + file("settings.json") + " --salt-member cloud.salt --config " +
                             file("config.json") + " --world " + file("world.json") + " --time-limit 30");
    int port = portOf(line);
    ASSERT_GT(port, 0) << line;

    // The checksum covers id, start and limit joined without separators: "1001" + "0" + "10" is
    // "1001010".
    Answer friends = cloud_test::post(
        port, "/getFbFriendScores",
        R"({"checksum":")" + sum("1001010") + R"(","facebookId":"1001","limit":10,"start":0})");
    EXPECT_EQ(friends.body, R"({"data":{"facebookId":"1001","limit":10,"listFriends":[)"
                            R"({"chapter":1,"facebookId":"2001","level":9}],"start":0},"message":"","status":0})");
    EXPECT_EQ(cloud_test::post(port, "/updateRemoteToken", "{}").status, 503);

    httplib::Client other("127.0.0.2", port);
    other.set_connection_timeout(std::chrono::seconds(2));
    EXPECT_FALSE(other.Get("/admin/friendRequests")) << "answered on an address other than 127.0.0.1";

    Answer stop = cloud_test::post(port, "/admin/shutdown", "");
    EXPECT_EQ(stop.body, R"({"data":null,"message":"","status":0})");
    EXPECT_EQ(finish(), 0);
}

TEST_F(CloudServerCommand, KeepsTheBonusDayInItsDatabaseAcrossRuns) {
    // Joined for the checksum are uuid, platform, appVer, buildVer, os, deviceName and jailBroken;
    // country, language and timeZone stay out.
    std::string bonus = R"({"appVer":"1","buildVer":"2","checksum":")" + sum("dev-1android12linuxpcfalse") +
                        R"(","country":"gb","deviceName":"pc","jailBroken":"false","language":"en",)"
                        R"("os":"linux","platform":"android","timeZone":0,"uuid":"dev-1"})";
    std::string arguments = "--settings " + file("settings.json") + " --salt-member cloud.salt --database " +
                            file("cloud.sqlite") + " --time-limit 30";
    // The first run pays 500 and the second, a new process on the same database file, pays 0.
    for (int reward : {500, 0}) {
        int port = portOf(start(arguments));
        ASSERT_GT(port, 0);
        EXPECT_EQ(cloud_test::post(port, "/checkDailyBonus", bonus).body,
                  R"({"data":{"message":"","reward":)" + std::to_string(reward) + R"(},"message":"","status":0})");
        cloud_test::post(port, "/admin/shutdown", "");
        EXPECT_EQ(finish(), 0);
    }
}

TEST_F(CloudServerCommand, StopsByItselfAfterTheTimeLimit) {
    // Taken before the launch, so the 5 s bound covers start-up as well as the 0.3 s limit.
    auto started = std::chrono::steady_clock::now();
    ASSERT_GT(portOf(start("--settings " + file("settings.json") + " --salt-member cloud.salt --time-limit 0.3")), 0);
    EXPECT_EQ(finish(), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
}

TEST_F(CloudServerCommand, RefusesToStartWithoutASalt) {
    // Used by the case that has a valid salt, so the unknown endpoint is what stops it.
    write("config.json", R"({"endpoints": {"/nope": {}}})");
    struct Case {
        std::string arguments;
        const char* message;
    };
    const Case cases[] = {
        {"", "--settings is required"},
        {"--settings " + file("settings.json"), "no non-empty string \"checkSumSalt\""},
        {"--settings " + file("missing.json"), "cannot read"},
        {"--settings " + file("settings.json") + " --salt-member cloud.salt --config " + file("config.json"),
         "unknown endpoint \"/nope\""},
        {"--settings " + file("settings.json") + " --port 70000", "bad option --port 70000"},
    };
    for (const Case& c : cases) {
        std::string first = start(c.arguments);
        std::string rest;
        EXPECT_EQ(finish(&rest), 2) << c.arguments;
        // The message may be on the first line or a later one, so both parts are searched
        // together.
        EXPECT_NE((first + rest).find(c.message), std::string::npos) << c.arguments << " printed: " << first + rest;
        EXPECT_EQ(first.find("listening"), std::string::npos);
    }
}

}  // namespace
