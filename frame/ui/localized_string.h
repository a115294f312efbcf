#pragma once
// The player's texts by key, in English or Vietnamese, and labels in the font that suits the
// language. The table is picked from the device language once, at first use; every caller
// passes its own default text, shown when the table has no such key.
#include <map>
#include <string>

#include "engine/base/geometry.h"
#include "engine/text/text_layout.h"

namespace engine {
class Label;
}

class LocalizedString {
public:
    // Table files, found through the resource search paths.
    static constexpr const char* ENGLISH_TABLE = "Localized_en";
    static constexpr const char* VIETNAMESE_TABLE = "Localized_vn";
    // TrueType files of the two languages, and the platform font of every other language.
    static constexpr const char* ENGLISH_FONT = "Alpaca Scarlett Demo.ttf";
    static constexpr const char* VIETNAMESE_FONT = "UVNHaiLong.ttf";
    static constexpr const char* OTHER_LANGUAGE_FONT = "Arial";
    static constexpr float VIETNAMESE_FONT_SCALE = 1.1f;

    // Made for engine::Device::getLanguageCode() on first use and kept until the process ends.
    static LocalizedString* shareInstance();
    // Drops the instance; the next use reads the device language and its table again.
    static void destroyInstance();

    // A table for a language code such as "en", "vi" or "fr-FR" (the part before '-' or '_'
    // counts, in any letter case). A missing or broken table leaves it empty, with one log line.
    explicit LocalizedString(const std::string& languageCode);
    virtual ~LocalizedString() = default;
    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;

    // The table's text for the key, else `defaultText` (empty for a null default). A null or
    // empty key has no entry.
    static std::string localizedString(const char* key, const char* defaultText);
    // The table's text for the key, else the empty text.
    static std::string localizedString(const char* key);
    std::string getLocalizedString(const char* key, const char* defaultText) const;
    std::string getLocalizedString(const char* key) const;

    // Of the shared instance.
    static bool isEnglishLanguage();
    // The table file chosen for the language.
    static std::string getSystemLang();
    // The TrueType file of the language (the English one for other languages).
    static std::string getFileFontName();
    // Where text sits vertically in a button, as a fraction of its height.
    static float getTextVerticalAdjust();

    // A label of the key's text (the empty text for a null or empty key): English in
    // ENGLISH_FONT at `fontSize`, Vietnamese in VIETNAMESE_FONT at `fontSize` x 1.1, other
    // languages in the platform font "Arial" at `fontSize`; with the given box and alignments.
    static engine::Label* createLabel(const char* key, const char* defaultText, float fontSize,
                                      const engine::Size& dimensions = engine::Size::ZERO,
                                      engine::TextHAlignment hAlign = engine::TextHAlignment::LEFT,
                                      engine::TextVAlignment vAlign = engine::TextVAlignment::TOP);

    // Of this instance.
    bool isEnglish() const { return _language == Language::English; }
    bool isVietnamese() const { return _language == Language::Vietnamese; }
    const std::string& languageCode() const { return _languageCode; }
    const char* tableFileName() const;
    std::size_t size() const { return _table.size(); }

private:
    enum class Language { English, Vietnamese, Other };

    engine::Label* makeLabel(const char* key, const char* defaultText, float fontSize,
                             const engine::Size& dimensions, engine::TextHAlignment hAlign,
                             engine::TextVAlignment vAlign) const;

    std::string _languageCode;
    Language _language = Language::English;
    std::map<std::string, std::string> _table;
};
