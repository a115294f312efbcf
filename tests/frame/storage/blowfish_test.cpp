/*
 * Checks Blowfish from the inside out: the raw block functions against known vectors, the Base64
 * text functions built over them, and the GameUtils calls that also choose the key. Where the
 * stored format matters the expected text is fixed; elsewhere a text is encrypted, decrypted and
 * compared with itself. Tests that use the built-in key keep an InstalledSettings in scope,
 * because that key is read from AppSettings::current(). The others pass their own key and need no
 * settings.
 */
#include "frame/storage/blowfish.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/ui/game_utils.h"
#include "tests/frame/storage/settings_support.h"

namespace {

// Takes two digits at a time, so "F0E1" gives the bytes F0 and E1. An odd last digit is dropped,
// and std::stoi throws on a pair that holds no number.
std::string fromHex(const std::string& hex) {
    std::string out;
    // Written as i + 1 < size() because size() - 1 would wrap to a huge bound for an empty text.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The published vectors read each half big-endian; the stored data reads it little-endian.
std::string reverseWords(std::string bytes) {
    // A word is four bytes, so 4E F9 97 45 becomes 45 97 F9 4E. A tail shorter than a word stays
    // as it is.
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
    return bytes;
}

// Both directions are held against fixed texts, since a mistake shared by encipher and decipher
// would cancel out in a round trip.
TEST(Blowfish, PublishedVectorsInLittleEndianWordOrder) {
    struct Vector {
        const char *key, *plain, *cipher;
    };
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        // Key lengths of 1 and 24 bytes.
        {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210",
         "05044B62FA52D080"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        // The key keeps its published byte order; only the two halves of a block are read the
        // other way round.
        std::string key = fromHex(v.key);
        std::string plain = reverseWords(fromHex(v.plain));
        std::string cipher = reverseWords(fromHex(v.cipher));
        EXPECT_EQ(frame::blowfishEncipher(plain, key), cipher);
        EXPECT_EQ(frame::blowfishDecipher(cipher, key), plain);
    }
}

// The first argument is the text, the second the key. Eight bytes of text gain a whole block of
// padding, and the resulting 16 bytes take 24 Base64 characters.
TEST(Blowfish, WholeTextFormat) {
    // Worked out independently: padded, each word byte-reversed around a big-endian
    // Blowfish, Base64.
    EXPECT_EQ(GameUtils::blowFishEncrypt("BLOWFISH", "abcdefghijklmnopqrstuvwxyz"),
              "gk2SDQBNfuP0veqKrqqv9w==");
    storagetest::InstalledSettings settings;
    // No key is passed below, so the expected texts hold for this default key only.
    ASSERT_EQ(AppSettings::current().getDefaultBlowFishKey(), "development-default-blowfish-key");
    EXPECT_EQ(GameUtils::blowFishEncrypt("a"), "BAf/6AN2G/s=");
    EXPECT_EQ(GameUtils::blowFishDecrypt("BAf/6AN2G/s="), "a");
}

// Base64 writes each started group of 3 bytes as 4 characters: 8 bytes give 12, 16 give 24 and 24
// give 32. Empty text stays empty and does not become a block of padding.
TEST(Blowfish, Base64LengthFollowsBlocks) {
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0},  {1, 12}, {7, 12},
                                                         {8, 24}, {9, 24}, {16, 32}};
    for (auto [length, base64Length] : cases) {
        std::string encrypted = GameUtils::blowFishEncrypt(std::string(length, 'x'), "some key");
        EXPECT_EQ(encrypted.size(), base64Length) << length;
        std::string raw;
        ASSERT_TRUE(frame::base64Decode(encrypted, raw));
        // The first multiple of 8 above length: 7 gives 8, but 8 gives 16, as padding adds at
        // least one byte.
        EXPECT_EQ(raw.size(), length == 0 ? 0 : (length / 8 + 1) * 8) << length;
    }
}

TEST(Blowfish, RoundTrips) {
    storagetest::InstalledSettings settings;
    // The lengths lie just under, on and just over one block. The three zero bytes show that the
    // length is not taken from a terminator.
    std::vector<std::string> texts = {"",
                                      "a",
                                      "1234567",
                                      "12345678",
                                      "123456789",
                                      std::string(1000, 'z'),
                                      std::string("\0\0\0", 3),
                                      "{\"coin\":\"12\"}"};
    // Texts ending in what looks like padding.
    for (int n = 1; n <= 8; ++n) {
        // For n = 3 these are "abc" and three bytes of 3, a lone byte 3, and two full blocks
        // ending in three bytes of 3. They survive only if encryption adds its own padding behind
        // them.
        texts.push_back("abc" + std::string(static_cast<std::size_t>(n), static_cast<char>(n)));
        texts.push_back(std::string(1, static_cast<char>(n)));
        texts.push_back("12345678" + std::string(static_cast<std::size_t>(8 - n), 'p') +
                        std::string(static_cast<std::size_t>(n), static_cast<char>(n)));
    }
    // The cast gives the list a single element type, which nullptr and the literals would not
    // agree on.
    for (const char* key : {static_cast<const char*>(nullptr), "k",
                            "a rather long key of more than seventy-two "
                            "bytes, of which Blowfish uses the first 72"}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(::testing::Message()
                         << "key " << (key ? key : "(default)") << ", length " << text.size());
            std::string encrypted = GameUtils::blowFishEncrypt(text, key);
            EXPECT_EQ(encrypted.empty(), text.empty());
            EXPECT_EQ(GameUtils::blowFishDecrypt(encrypted, key), text);
        }
    }
    // A null key is the built-in one.
    EXPECT_EQ(
        GameUtils::blowFishEncrypt("text", nullptr),
        GameUtils::blowFishEncrypt("text", AppSettings::current().getDefaultBlowFishKey().c_str()));
}

// A wrong key is not reported. The 24 bytes decipher to noise, and up to 8 are removed if its end
// happens to form a padding run, hence a size from 16 to 24.
TEST(Blowfish, WrongKeyGivesWholeBlocksOfNoise) {
    const std::string text = "a text of twenty-three!";  // three blocks once padded
    std::string noise =
        GameUtils::blowFishDecrypt(GameUtils::blowFishEncrypt(text, "right key"), "wrong key");
    EXPECT_NE(noise, text);
    EXPECT_GE(noise.size(), 16u);
    EXPECT_LE(noise.size(), 24u);
}

// blowfishEncipher adds no padding, so the last bytes of each text are themselves judged as
// padding when it is decrypted. A run counts if it is n bytes of value n, with n from 1 to 8: two
// bytes of 2 leave 6 of 8.
TEST(Blowfish, OnlyAValidPaddingRunIsRemoved) {
    // The lengths are given so that the zero byte in the second text counts as part of it.
    const std::pair<std::string, std::size_t> cases[] = {
        {std::string("abcdefg\x09", 8), 8},     // above 8
        {std::string("abcdefg\0", 8), 8},       // zero
        {std::string("abcdef\x02\x03", 8), 8},  // a run shorter than its value
        {std::string("abcdef\x02\x02", 8), 6},
        {std::string(8, '\x08'), 0},
        {std::string("12345678") + std::string(8, '\x08'), 8},
    };
    for (const auto& [deciphered, kept] : cases) {
        std::string base64 = frame::base64Encode(frame::blowfishEncipher(deciphered, "k"));
        EXPECT_EQ(frame::blowfishDecryptFromBase64(base64, "k"), deciphered.substr(0, kept))
            << base64;
    }
}

// Of the eleven bytes the first eight are deciphered; the last three are too few for a block and
// come back unchanged.
TEST(Blowfish, TrailingPartialBlockIsKept) {
    std::string data = frame::blowfishEncipher("8 bytes!", "key") + "xyz";
    EXPECT_EQ(frame::blowfishDecipher(data, "key"), "8 bytes!xyz");
}

TEST(Blowfish, TextThatIsNotBase64DecryptsToNothing) {
    const std::string inputs[] = {"!!!!",
                                  "abc",
                                  "QUJD=",
                                  "====",
                                  "QQ==QQ==",
                                  std::string("QUJD\0RUZH", 9),
                                  std::string(4096, '*'),
                                  "\xff\xfe\xfd\xfc",
                                  "QUJDRA"};
    for (const std::string& input : inputs) {
        EXPECT_EQ(GameUtils::blowFishDecrypt(input, "key"), "") << input;
        // Starts filled, to show that a failed decode clears it and leaves neither the old text
        // nor a decoded part.
        std::string out = "untouched";
        EXPECT_FALSE(frame::base64Decode(input, out)) << input;
        EXPECT_TRUE(out.empty());
    }
}

// An empty key is refused with an empty result, unlike a null key, which stands for the default
// one.
TEST(Blowfish, EmptyInputsAndKeys) {
    EXPECT_EQ(GameUtils::blowFishDecrypt("", "key"), "");
    EXPECT_EQ(frame::blowfishEncipher("12345678", ""), "");
    EXPECT_EQ(frame::blowfishEncryptToBase64("text", ""), "");
    EXPECT_EQ(frame::blowfishDecryptFromBase64("QUJD", ""), "");
    // Created just before the call it watches, so the count covers that call alone.
    storagetest::CapturedLog log;
    EXPECT_EQ(GameUtils::blowFishEncrypt("text", ""), "");
    EXPECT_EQ(log.count("GameUtils::blowFishEncrypt: no key"), 1u);
}

}  // namespace
