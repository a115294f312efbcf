#pragma once
// Character-class checks on plain ASCII text. The text checks are false for null and true for
// the empty text.

class Validation {
public:
    Validation() = delete;

    static bool isAlpha(char c);          // A to Z, a to z
    static bool isNumber(char c);         // '0' to '9'
    static bool isAlphaNumberic(char c);  // either
    static bool isAlphaString(const char* text);
    static bool isNumberString(const char* text);
    static bool isAlphaNumbericString(const char* text);
    static bool isValidUserName(const char* text);  // isAlphaNumbericString
    // 6 to 32 printable ASCII characters without spaces (0x21 to 0x7E), at least one of them
    // a letter and one a digit.
    static bool isValidPassword(const char* text);

    static constexpr int MIN_PASSWORD_LENGTH = 6;
    static constexpr int MAX_PASSWORD_LENGTH = 32;
};
