// Runs the built bot's command line as a user would; no game is started.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// The exit code stays -1 unless the program ran and ended by itself, so a failed start or a death
// by signal can't match the 0 or 2 the tests expect.
struct Output {
    int exitCode = -1;
    std::string text;  // stdout and stderr together
};

// The command goes through the shell, which splits the arguments at spaces and joins stderr to
// stdout by the 2>&1 at its end.
Output runBot(const std::string& arguments) {
    Output result;
    const std::string command = std::string(CORUNDEX_AUTOPLAY_EXECUTABLE) + " " + arguments +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads until the pipe gives no more bytes, so output longer than the buffer is joined up and
    // the program has finished writing before pclose waits for it.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.text.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(AutoplayExecutable, HelpListsTheGamesOptionsAndTheBots) {
    const Output r = runBot("--help");
    EXPECT_EQ(r.exitCode, 0);
    // The space at the end of "--local-cloud " keeps it from being found inside
    // "--local-cloud-config".
    for (const char* option :
         {"--autoplay [classic|speed|both]", "--minutes N", "--seed S", "--check", "--headless",
          "--frames N", "--device WxH@DPI", "--screenshot", "--language en|vn", "--local-cloud ",
          "--no-cloud", "--local-cloud-config FILE", "--verbose", "--help"}) {
        EXPECT_NE(r.text.find(option), std::string::npos) << option << " in " << r.text;
    }
}

// "inf" and "nan" are texts a number parser may take, and 1e300 is finite but far over the limit.
// Comparing the whole output shows that nothing else was printed.
TEST(AutoplayExecutable, EndlessOrHugeMinutesAreRefusedBeforeAnyFrame) {
    for (const char* minutes : {"inf", "1e300", "nan"}) {
        SCOPED_TRACE(minutes);
        const Output r = runBot(std::string("--autoplay --headless --minutes ") + minutes);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.text, std::string("corundex_autoplay: --minutes needs a number of minutes "
                                      "above 0 and at most 100000, not '") +
                              minutes + "' (try --help)\n");
    }
}

}  // namespace
