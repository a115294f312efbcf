/*
 * Formats printf-style calls and delivers them as single lines to one process-wide sink, or to
 * standard error when none is set. A mutex covers delivery and sink changes, so lines from several
 * threads arrive one at a time.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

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
        // The sink runs with the mutex held, so it must not log or call setSink itself.
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting runs twice, to measure and then to write, and each pass uses up its argument
    // list.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // An empty or failed format still writes an empty line.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    Log::write(line);
}

}  // namespace engine
