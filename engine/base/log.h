#pragma once
// The engine's log: printf-style, one line per call. Debug lines (logVerbose) are written only
// while verbose logging is on.
#include <functional>
#include <string>

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ENGINE_PRINTF_FORMAT(fmt, args)
#endif

// Writes one formatted line (a trailing newline is added, inner newlines become spaces).
void log(const char* format, ...) ENGINE_PRINTF_FORMAT(1, 2);
// The same, only while Log::isVerbose().
void logVerbose(const char* format, ...) ENGINE_PRINTF_FORMAT(1, 2);

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Replaces where lines go; an empty sink restores standard error.
    static void setSink(Sink sink);
    static void write(const std::string& line);
    // Off at start; any thread.
    static void setVerbose(bool verbose);
    static bool isVerbose();
};

}  // namespace engine
