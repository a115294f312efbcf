/*
 * Picks a language from a device code, loads one text table for it and serves lookups and labels
 * from that table. The static functions work on a shared instance built at first use; an instance
 * constructed directly has its own table. The constructor settles the language before loading,
 * because tableFileName depends on it. Languages other than English and Vietnamese read the
 * English table, but their labels use a platform font.
 */
#include "frame/ui/localized_string.h"

#include <cctype>

#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/plist.h"
#include "engine/text/label.h"

namespace {

// Owned here: shareInstance creates it and destroyInstance deletes it, so a pointer kept from
// shareInstance dangles after that.
LocalizedString* s_instance = nullptr;

constexpr float DEFAULT_TEXT_VERTICAL_ADJUST = 0.5f;
constexpr float VIETNAMESE_TEXT_VERTICAL_ADJUST = 0.6f;

// "en", "EN", "en-US" and "en_GB" all give "en".
std::string primaryLanguage(const std::string& code) {
    std::string primary;
    for (char c : code) {
        if (c == '-' || c == '_') break;
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char first.
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return primary;
}

bool isNullOrEmpty(const char* text) {
    return !text || !*text;
}

}  // namespace

LocalizedString* LocalizedString::shareInstance() {
    if (!s_instance) s_instance = new LocalizedString(engine::Device::getLanguageCode());
    return s_instance;
}

void LocalizedString::destroyInstance() {
    delete s_instance;
    // Without the reset shareInstance would hand out the deleted object instead of building a new
    // one.
    s_instance = nullptr;
}

LocalizedString::LocalizedString(const std::string& languageCode) : _languageCode(languageCode) {
    // Both "vi" and "vn" mean Vietnamese. "fr-FR" becomes "fr" and an empty code stays empty; both
    // end as Other.
    std::string primary = primaryLanguage(languageCode);
    if (primary == "en")
        _language = Language::English;
    else if (primary == "vi" || primary == "vn")
        _language = Language::Vietnamese;
    else
        _language = Language::Other;

    engine::PlistValue root = engine::readPlistFile(tableFileName());
    // The object stays usable with an empty table: each lookup then gives the caller's default
    // text.
    if (root.isNull()) return;  // readPlistFile has logged the file
    if (!root.isDict()) {
        engine::log("LocalizedString: %s is not a dictionary", tableFileName());
        return;
    }
    // Nested dictionaries and arrays are left out; the rest is stored in the form asString gives.
    for (const auto& [key, value] : root.asDict())
        if (!value.isDict() && !value.isArray()) _table.emplace(key, value.asString());
}

const char* LocalizedString::tableFileName() const {
    return _language == Language::Vietnamese ? VIETNAMESE_TABLE : ENGLISH_TABLE;
}

std::string LocalizedString::getLocalizedString(const char* key, const char* defaultText) const {
    // The check comes first because a std::string must not be built from a null pointer. An entry
    // whose text is empty still counts as found, so the default does not replace it.
    if (!isNullOrEmpty(key)) {
        auto it = _table.find(key);
        if (it != _table.end()) return it->second;
    }
    return defaultText ? defaultText : "";
}

std::string LocalizedString::getLocalizedString(const char* key) const {
    return getLocalizedString(key, nullptr);
}

std::string LocalizedString::localizedString(const char* key, const char* defaultText) {
    return shareInstance()->getLocalizedString(key, defaultText);
}

std::string LocalizedString::localizedString(const char* key) {
    return shareInstance()->getLocalizedString(key);
}

bool LocalizedString::isEnglishLanguage() {
    return shareInstance()->isEnglish();
}

// Gives a file name such as "Localized_vn", not a language code; for "fr" it is "Localized_en".
std::string LocalizedString::getSystemLang() {
    return shareInstance()->tableFileName();
}

// Only Vietnamese is tested, so other languages get the English file here, although makeLabel
// gives them OTHER_LANGUAGE_FONT.
std::string LocalizedString::getFileFontName() {
    return shareInstance()->isVietnamese() ? VIETNAMESE_FONT : ENGLISH_FONT;
}

float LocalizedString::getTextVerticalAdjust() {
    return shareInstance()->isVietnamese() ? VIETNAMESE_TEXT_VERTICAL_ADJUST
                                           : DEFAULT_TEXT_VERTICAL_ADJUST;
}

engine::Label* LocalizedString::createLabel(const char* key, const char* defaultText,
                                            float fontSize, const engine::Size& dimensions,
                                            engine::TextHAlignment hAlign,
                                            engine::TextVAlignment vAlign) {
    return shareInstance()->makeLabel(key, defaultText, fontSize, dimensions, hAlign, vAlign);
}

engine::Label* LocalizedString::makeLabel(const char* key, const char* defaultText, float fontSize,
                                          const engine::Size& dimensions,
                                          engine::TextHAlignment hAlign,
                                          engine::TextVAlignment vAlign) const {
    // An empty key skips the lookup on purpose of the label being blank: getLocalizedString alone
    // would return `defaultText` for it.
    std::string text = isNullOrEmpty(key) ? std::string() : getLocalizedString(key, defaultText);
    switch (_language) {
        case Language::English:
            return engine::Label::createWithTTF(text, ENGLISH_FONT, fontSize, dimensions, hAlign,
                                                vAlign);
        case Language::Vietnamese:
            // The scale applies to this font alone: a requested size of 20 becomes 22.
            return engine::Label::createWithTTF(text, VIETNAMESE_FONT,
                                                fontSize * VIETNAMESE_FONT_SCALE, dimensions,
                                                hAlign, vAlign);
        case Language::Other:
            break;
    }
    return engine::Label::createWithSystemFont(text, OTHER_LANGUAGE_FONT, fontSize, dimensions,
                                               hAlign, vAlign);
}
