/*
 * Classifies characters by ASCII range, whatever the locale, and applies those tests to whole
 * strings. The character-class checks share one loop that stops at the first failure; the password
 * check makes its own pass to gather length, letter and digit together.
 */
#include "frame/storage/validation.h"

namespace {

template <class Test>
bool every(const char* text, Test test) {
    if (!text) return false;
    for (const char* p = text; *p; ++p)
        if (!test(*p)) return false;
    return true;
}

}  // namespace

bool Validation::isAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Validation::isNumber(char c) {
    return c >= '0' && c <= '9';
}

bool Validation::isAlphaNumberic(char c) {
    return isAlpha(c) || isNumber(c);
}

bool Validation::isAlphaString(const char* text) {
    return every(text, isAlpha);
}

bool Validation::isNumberString(const char* text) {
    return every(text, isNumber);
}

bool Validation::isAlphaNumbericString(const char* text) {
    return every(text, isAlphaNumberic);
}

bool Validation::isValidUserName(const char* text) {
    return isAlphaNumbericString(text);
}

bool Validation::isValidPassword(const char* text) {
    if (!text) return false;
    int length = 0;
    bool letter = false, digit = false;
    for (const char* p = text; *p; ++p) {
        // Counting here ends the scan at the 33rd character. Bytes above 0x7F fail whether char is
        // signed (negative, so below 0x21) or unsigned.
        if (*p < 0x21 || *p > 0x7e || ++length > MAX_PASSWORD_LENGTH) return false;
        letter = letter || isAlpha(*p);
        digit = digit || isNumber(*p);
    }
    return length >= MIN_PASSWORD_LENGTH && letter && digit;
}
