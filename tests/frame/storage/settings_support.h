/*
 * Scope guards over two pieces of process-wide state, the current AppSettings and the engine log
 * sink. A test holds one as a local: the constructor swaps its own value in and the destructor
 * swaps it out when the test ends, even after a failed assertion returns early. Copying is
 * deleted, as a second destructor would undo the swap twice.
 */
#pragma once
// The committed development settings installed for one test, the previous ones put back
// afterwards; and the log captured.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "frame/storage/app_settings.h"

namespace storagetest {

inline std::string developmentSettingsText() {
    std::ifstream in(CORUNDEX_DEVELOPMENT_SETTINGS, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class InstalledSettings {
public:
    InstalledSettings() : _previous(AppSettings::current()) {
        AppSettings settings;
        // EXPECT_TRUE does not leave the constructor: after a failed load the test is marked
        // failed, but settings is still installed.
        EXPECT_TRUE(settings.loadFromFile(CORUNDEX_DEVELOPMENT_SETTINGS));
        AppSettings::install(settings);
    }
    ~InstalledSettings() { AppSettings::install(_previous); }
    InstalledSettings(const InstalledSettings&) = delete;
    InstalledSettings& operator=(const InstalledSettings&) = delete;

private:
    AppSettings _previous;
};

class CapturedLog {
public:
    CapturedLog() : _lines(std::make_shared<std::vector<std::string>>()) {
        auto lines = _lines;
        // The sink shares ownership of the vector instead of capturing this, so a copy of it that
        // outlives the object still appends to live memory.
        engine::Log::setSink([lines](const std::string& line) { lines->push_back(line); });
    }
    ~CapturedLog() { engine::Log::setSink({}); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return *_lines; }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& line : *_lines) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    std::shared_ptr<std::vector<std::string>> _lines;
};

}  // namespace storagetest
