/*
 * Turns each message into a single line and passes it to the installed sink, or to standard error
 * when there is none. One mutex guards both replacing the sink and writing, so lines from several
 * threads do not mix.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/text_format.h"

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

std::atomic<bool>& verboseFlag() {
    static std::atomic<bool> verbose{false};
    return verbose;
}

}  // namespace

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void Log::write(const std::string& text) {
    std::string line = text;
    for (char& ch : line) {
        if (ch == '\n' || ch == '\r') ch = ' ';
    }
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        // The sink runs with the mutex held, so it must not log or call setSink itself: the mutex
        // is not recursive.
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void Log::setVerbose(bool verbose) {
    verboseFlag() = verbose;
}

bool Log::isVerbose() {
    return verboseFlag();
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log::write(formatText(format, args));
    va_end(args);
}

void logVerbose(const char* format, ...) {
    // Checked before formatting, so silenced lines cost little.
    if (!Log::isVerbose()) return;
    va_list args;
    va_start(args, format);
    Log::write(formatText(format, args));
    va_end(args);
}

}  // namespace engine
