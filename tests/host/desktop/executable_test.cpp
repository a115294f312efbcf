// Runs the built corundex executable as a user would, without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/graphics/image.h"
#include "engine/render/renderer.h"
#include "tests/host/desktop/process_runner.h"

namespace {

namespace fs = std::filesystem;

using hosttest::ProcessResult;
using hosttest::readAll;

// Counts newline characters, so a last line without its newline is not counted: "a\nb" gives 1 and
// empty text gives 0. An error message expected to be one line must therefore end in a newline.
std::size_t lineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Gives each test its own folder, which holds the captured output, the screenshots and the game's
// data. SetUp empties it once per test, not once per run, so a second run() in the same test meets
// whatever the first one stored. Several tests below depend on that.
class CorundexExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run at the same time in separate
        // processes out of each other's folders. Process ids are reused, so a folder left by an
        // earlier run is removed before this one is created.
        dir = fs::temp_directory_path() /
              (std::string("corundex_exe_") + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the executable with the environment of this test less every hint of a display,
    // and with `extraEnv` ("NAME=value") replacing or adding variables.
    hosttest::ProcessResult run(const std::vector<std::string>& args,
                                const std::vector<std::string>& extraEnv = {}) {
        // What the game writes (the desktop host's files) goes into the test's folder.
        std::vector<std::string> env = extraEnv;
        bool dataHomeGiven = false;
        // With the position 0, rfind can match only at the start of the text, so
        // "XDG_DATA_HOME=/x" counts as given and "OTHER_XDG_DATA_HOME=/x" does not. A caller's own
        // value then stands alone, with no second definition after it.
        for (const std::string& extra : extraEnv)
            dataHomeGiven = dataHomeGiven || extra.rfind("XDG_DATA_HOME=", 0) == 0;
        if (!dataHomeGiven) env.push_back("XDG_DATA_HOME=" + (dir / "data").string());
        // Waits for the program to end, so the runs of one test follow one another and can use the
        // same two output files.
        return hosttest::Process(CORUNDEX_EXECUTABLE, args, env, dir / "stdout", dir / "stderr")
            .wait();
    }

    fs::path dir;
};

// With no arguments the program wants a window, and run() has taken away the display. The failure
// goes to the error stream alone, as a single line that also tells the user how to go on.
TEST_F(CorundexExecutable, WithoutADisplaySaysSoInOneLineAndNamesTheHeadlessOptions) {
    const ProcessResult r = run({});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    // The options are looked for with their sample values, so the message has to show that
    // --frames takes a number and --screenshot a file.
    for (const char* option : {"--headless", "--frames N", "--screenshot out.png"}) {
        EXPECT_NE(r.err.find(option), std::string::npos) << option << " in " << r.err;
    }
    EXPECT_EQ(r.out, "");
}

// Covers three kinds of bad argument: a value that is not a number, a device without the "@" part
// that the other tests give (as in 640x960@326), and an unknown option.
TEST_F(CorundexExecutable, UnusableArgumentsExitWithCodeTwoAndOneMessage) {
    // The first element names its type because the loop deduces the element type from it; a list
    // of bare braces alone would not compile.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--frames", "ten"},
                                                 {"--headless", "--device", "1080x1920"},
                                                 {"--bogus"}}) {
        const ProcessResult r = run(args);
        // Code 2 is kept for arguments that cannot be used. Failures met while starting, such as
        // no display or a screenshot that cannot be written, give 1 in the other tests, so scripts
        // can tell the two apart.
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("corundex: "), std::string::npos) << r.err;
    }
}

// Help that was asked for is a result and not an error: it goes to standard output and leaves the
// error stream empty, the reverse of the tests above.
TEST_F(CorundexExecutable, HelpPrintsUsageAndSucceeds) {
    const ProcessResult r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("usage: corundex"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(CorundexExecutable, HeadlessRunStopsAfterTheFramesAskedFor) {
    const ProcessResult r = run({"--headless", "--frames", "30", "--device", "640x960@326"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The count comes from the run's own log line on the error stream, so this also fails if the
    // run ends early with exit code 0.
    EXPECT_NE(r.err.find("desktop: ran 30 frames"), std::string::npos) << r.err;
}

// Checks each picture twice: first the raw header bytes, independent of the engine, then the whole
// file through the engine's own image loader.
TEST_F(CorundexExecutable, HeadlessScreenshotIsTheLastFrameAtTheDeviceSize) {
    struct Case {
        std::vector<std::string> device;
        int width, height;
    };
    // The first case passes no --device and so pins the default screen, 1080x1920. The second
    // proves that the size follows the option.
    const Case cases[] = {{{}, 1080, 1920}, {{"--device", "720x1280@320"}, 720, 1280}};
    for (const Case& c : cases) {
        // The width in the name gives shot_1080.png and shot_720.png, so the second case cannot
        // pass on the picture left by the first.
        const fs::path shot = dir / ("shot_" + std::to_string(c.width) + ".png");
        std::vector<std::string> args{"--headless", "--frames", "60", "--screenshot",
                                      shot.string()};
        args.insert(args.end(), c.device.begin(), c.device.end());
        const ProcessResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;

        const std::string bytes = readAll(shot);
        // The checks below read up to byte 23: 8 bytes of signature, 4 of chunk length, 4 of chunk
        // type, then 4 each for width and height. A shorter file has to stop the test here, before
        // bytes past its end are indexed.
        ASSERT_GE(bytes.size(), 24u);
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        // PNG stores integers with the most significant byte first. The casts matter where char is
        // signed: the height 1920 ends in the bytes 07 80, which give 1792 + 128, but an uncast 80
        // would be taken as -128 and its sign bits would spoil the result.
        auto bigEndian = [&bytes](std::size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) |
                   (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        EXPECT_EQ(bigEndian(16), c.width);
        EXPECT_EQ(bigEndian(20), c.height);

        // The whole file decodes, and the frame was drawn: the screen is cleared opaque.
        engine::Image* image = engine::Image::createWithImageFile(shot.string());
        // Stops the test on a failed decode, because every check after it goes through the
        // pointer.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        // This and the next check look at two opposite corners, so a frame drawn over only part of
        // the picture is likely to show up as a pixel that is not opaque.
        EXPECT_EQ(image->pixels().at(0, 0).a, 255);
        EXPECT_EQ(image->pixels().at(c.width - 1, c.height - 1).a, 255);
        // The test does not delete the image itself. Draining the pool at the end of each case
        // lets go of autoreleased objects before the next picture is loaded, so image must not be
        // used after this line.
        engine::AutoreleasePool::instance().drain();
    }
}

// Asks for 100000 frames so that a late refusal would be plain: the error has to come before any
// frame runs and before the game creates its data folder.
TEST_F(CorundexExecutable, ScreenshotThatCannotBeWrittenFailsBeforeTheFirstFrame) {
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    // The owner may list and enter this folder but not create files in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* name;
        fs::path path;
    };
    // The first path has no parent folder; the second is the test's own folder, which exists but
    // cannot be written as a file.
    std::vector<Case> cases = {{"missing folder", dir / "missing" / "x.png"},
                               {"a folder", dir}};
    // The superuser writes anywhere.
    if (geteuid() != 0) cases.push_back({"folder without write permission", locked / "x.png"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r =
            run({"--headless", "--frames", "100000", "--screenshot", c.path.string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("cannot write the screenshot " + c.path.string()), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("desktop: ran"), std::string::npos) << r.err;
        // run() puts the game's data under dir/data, so a start would leave this folder behind.
        // The cases share dir: if one of them creates the folder, the later ones fail here too.
        EXPECT_FALSE(fs::exists(dir / "data" / "corundex")) << "nothing started";
    }
    // A refused run must not leave a trial file behind either.
    EXPECT_TRUE(fs::is_empty(locked));
    // Removing an entry needs write permission on the folder that holds it, so the permissions are
    // given back before TearDown deletes the tree, in case something was left inside.
    fs::permissions(locked, fs::perms::owner_all);
}

// Each search resumes one character after the last match, so overlapping matches count: "aa"
// occurs twice in "aaa". The part must not be empty, since an empty one matches at every position.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Two runs that differ only in --verbose: what both must log is checked in the loop, what
// separates them after it.
TEST_F(CorundexExecutable, LogKeepsTheGamesLinesAndAddsTheEnginesDebugLinesOnlyWhenVerbose) {
    const ProcessResult quiet = run({"--headless", "--frames", "240", "--no-cloud"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    const ProcessResult verbose = run({"--headless", "--frames", "240", "--no-cloud", "--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    for (const ProcessResult* r : {&quiet, &verbose}) {
        // The game's own lifecycle lines stay; the sound library says nothing of its own.
        EXPECT_GE(countOf(r->err, "GameBaseLayer::onEnter\n"), 2u) << r->err;
        EXPECT_EQ(countOf(r->err, "ALSA lib"), 0u) << r->err;
        // At most one, not exactly one: a machine with an audio device logs nothing here, and one
        // without may say so a single time.
        EXPECT_LE(countOf(r->err, "AudioEngine: no audio device"), 1u) << r->err;
    }
    // The verbose run is searched for the same "Director: " prefix below, so this zero cannot come
    // from a prefix that was merely renamed.
    EXPECT_EQ(countOf(quiet.err, "Director: "), 0u) << quiet.err;
    // The loading screen, then the fade to the main menu.
    EXPECT_NE(verbose.err.find("Director: run scene (fade 0.00 s) over 0 scene(s)"),
              std::string::npos)
        << verbose.err;
    EXPECT_NE(verbose.err.find("Director: replace scene (fade 0.50 s) over 1 scene(s)"),
              std::string::npos)
        << verbose.err;
    EXPECT_NE(verbose.err.find("desktop: language en"), std::string::npos) << verbose.err;
}

// Each case sets the sources of the language against one another and reads the winner from the
// log.
TEST_F(CorundexExecutable, LanguageComesFromTheOptionOrTheLocaleVariables) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* language;
    };
    // Empty LC_ALL and LC_MESSAGES replace any inherited values and leave LANG to decide. In the
    // second case LC_ALL says vi against LANG's en and wins; in the third the option says en
    // against LC_ALL's vi and wins. The last shows that the option's vn is reported as vi.
    const Case cases[] = {
        {{}, {"LANG=vi_VN.UTF-8", "LC_ALL=", "LC_MESSAGES="}, "vi"},
        {{}, {"LANG=en_US.UTF-8", "LC_ALL=vi_VN.UTF-8"}, "vi"},
        {{"--language", "en"}, {"LC_ALL=vi_VN.UTF-8"}, "en"},
        {{"--language", "vn"}, {"LANG=C", "LC_ALL=", "LC_MESSAGES="}, "vi"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "1", "--no-cloud", "--verbose"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = run(args, c.env);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The newline ends the match, so "en" is not found in a longer name such as "en_US".
        EXPECT_NE(r.err.find(std::string("desktop: language ") + c.language + "\n"),
                  std::string::npos)
            << r.err;
    }
}

// The server starts with and without --no-cloud; the suffix in its log line tells whether it takes
// all cloud requests or the account alone.
TEST_F(CorundexExecutable, LocalCloudServerTakesTheCloudRequestsByDefaultAndTheAccountAlways) {
    const ProcessResult byDefault = run({"--headless", "--frames", "1"});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err;
    // The match stops at the colon because the port is not fixed by this test.
    EXPECT_NE(byDefault.err.find("desktop: local cloud server at http://127.0.0.1:"),
              std::string::npos)
        << byDefault.err;
    // The store is still there after the program ends, so later runs over the same data folder
    // find it.
    EXPECT_TRUE(fs::exists(dir / "data" / "corundex" / "desktop-host" / "local-cloud.sqlite"));

    EXPECT_EQ(byDefault.err.find("(the saga account only)"), std::string::npos) << byDefault.err;

    // The store of the first run already exists here, so its presence would prove nothing; only
    // the log tells the two modes apart.
    const ProcessResult off = run({"--headless", "--frames", "1", "--no-cloud"});
    ASSERT_EQ(off.exitCode, 0) << off.err;
    EXPECT_NE(off.err.find("desktop: local cloud server at http://127.0.0.1:"), std::string::npos)
        << off.err;
    EXPECT_NE(off.err.find("(the saga account only)"), std::string::npos) << off.err;
}

TEST_F(CorundexExecutable, ALocalCloudServerThatCannotStartStopsTheRunOnlyWhenAskedFor) {
    // A folder where the server's store should be: it cannot be opened.
    fs::create_directories(dir / "data" / "corundex" / "desktop-host" / "local-cloud.sqlite");
    // Nobody asked for the server here, so its failure is only a warning: it is told once, the log
    // names where the requests go instead, and all 5 frames still run.
    const ProcessResult byDefault = run({"--headless", "--frames", "5"});
    EXPECT_EQ(byDefault.exitCode, 0) << byDefault.err;
    EXPECT_EQ(countOf(byDefault.err, "cannot start the local cloud server"), 1u) << byDefault.err;
    EXPECT_NE(byDefault.err.find("; cloud requests go to "), std::string::npos) << byDefault.err;
    EXPECT_NE(byDefault.err.find("desktop: ran 5 frames"), std::string::npos) << byDefault.err;

    // The blocking folder is still in place. With --local-cloud the same failure ends the run with
    // code 1, not 2, since the arguments themselves are usable.
    const ProcessResult asked = run({"--headless", "--frames", "5", "--local-cloud"});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_EQ(lineCount(asked.err), 1u) << asked.err;
    EXPECT_NE(asked.err.find("corundex: cannot start the local cloud server: "),
              std::string::npos)
        << asked.err;
}

TEST_F(CorundexExecutable, LocalCloudConfigIsAppliedOrRefusedInOneLine) {
    const fs::path good = dir / "good.json", unknownFault = dir / "fault.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(good) << R"({"dailyBonus": {"reward": 7},
                              "endpoints": {"/checkDailyBonus": {"fault": "httpStatus"}}})";
    // This is valid JSON with a fault name the server does not know, so the refusal must come from
    // checking the content and not from parsing.
    std::ofstream(unknownFault) << R"({"endpoints": {"/checkDailyBonus": {"fault": "melt"}}})";
    const ProcessResult applied =
        run({"--headless", "--frames", "1", "--local-cloud-config", good.string()});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_NE(applied.err.find("desktop: local cloud server at"), std::string::npos)
        << applied.err;

    // absent.json is never created. A missing file and a bad one are treated alike: code 2, one
    // line that carries the full path, and no frame run.
    for (const fs::path& bad : {unknownFault, dir / "absent.json"}) {
        const ProcessResult r =
            run({"--headless", "--frames", "1", "--local-cloud-config", bad.string()});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(bad.string()), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("desktop: ran"), std::string::npos) << r.err;
    }
}

// SDL's offscreen video driver gives a real window and GL ES 2 context without a display.
// Mesa's software driver, unloaded at SDL_Quit, leaves one-time allocations behind that the
// leak checker can no longer attribute (and full-stack unwinding to attribute them deadlocks
// inside the driver's JIT), so this run checks everything but leaks; the same engine code is
// leak-checked in the headless runs.
TEST_F(CorundexExecutable, WindowRunsTheFramesAskedForAndQuitsCleanly) {
    // getenv returns null for an unset variable, and a std::string must not be built from null,
    // hence the empty text below. The leak setting goes last so that it overrides one inherited
    // from the caller.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The window size expected below follows from the display: 90% of 768 is 691.2, so 691 high,
    // and 691 * 1080 / 1920 is 388.7, so 389 wide.
    const ProcessResult r = run({"--frames", "30"}, {"SDL_VIDEODRIVER=offscreen",
                                                     std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                                         ":detect_leaks=0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The offscreen display is 1024x768: 90% of its height holds the screen's aspect.
    EXPECT_NE(r.err.find("desktop: window 389x691 drawing 389x691 pixels for a 1080x1920 screen"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("desktop: ran 30 frames"), std::string::npos) << r.err;
}

}  // namespace
