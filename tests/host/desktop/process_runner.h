/*
 * Starts one child process through posix_spawn with a prepared environment and argument list, its
 * stdout and stderr going to two files. The constructor starts it; a test may then read the files
 * while it runs, signal it, or call wait() to reap it and get the exit code with both outputs.
 * _pid is the shared state: above zero while a child is still to be reaped, 0 otherwise, and it is
 * checked before the child is touched. The destructor kills and reaps a child that was not waited
 * for.
 */
#pragma once
// Starting the built executables as a user would: with the test's environment less every hint
// of a display, some variables replaced, and stdout and stderr caught in files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace hosttest {

struct ProcessResult {
    // Stays -1 when there was no child to reap: the start failed, or an earlier wait() already
    // took it.
    int exitCode = -1;  // 128 + the signal for a process killed by one
    std::string out, err;
};

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of `program`, its output in `outPath` and `errPath`.
class Process {
public:
    // `extraEnv` ("NAME=value") replaces or adds variables.
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv, std::filesystem::path outPath,
            std::filesystem::path errPath)
        : _outPath(std::move(outPath)), _errPath(std::move(errPath)) {
        auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        // The extras go in first and unfiltered, so a display variable named there does reach the
        // child; the loop drops only inherited ones.
        std::vector<std::string> envStrings = extraEnv;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = nameOf(entry);
            if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "SDL_VIDEODRIVER")
                continue;
            bool replaced = false;
            for (const std::string& extra : extraEnv) replaced = replaced || nameOf(extra) == name;
            if (!replaced) envStrings.push_back(entry);
        }
        std::vector<char*> env;
        // Pointers are taken only once envStrings is full, since a later push_back could move the
        // strings. The list must end in a null.
        for (auto& s : envStrings) env.push_back(s.data());
        env.push_back(nullptr);
        std::vector<std::string> argStrings{program};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : argStrings) argv.push_back(s.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, _outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, _errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn returns the error number itself and does no PATH search, so `program` must
        // be a path.
        const int spawned = posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
            _pid = 0;
        }
    }
    ~Process() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            wait();
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void signal(int number) {
        if (_pid > 0) ::kill(_pid, number);
    }
    // Waits for the end; the exit code and the output.
    ProcessResult wait() {
        ProcessResult result;
        if (_pid > 0) {
            int status = 0;
            ::waitpid(_pid, &status, 0);
            // Cleared once reaped, so that a later signal() or the destructor cannot hit another
            // process that was given the same number.
            _pid = 0;
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        result.out = readAll(_outPath);
        result.err = readAll(_errPath);
        return result;
    }
    std::string errorsSoFar() const { return readAll(_errPath); }
    std::string outputSoFar() const { return readAll(_outPath); }

private:
    std::filesystem::path _outPath, _errPath;
    pid_t _pid = 0;
};

}  // namespace hosttest
