/*
 * Runs the hash classes through one table of known digests by way of the HashFunction interface.
 * Each row holds a factory and not a hash object, so a check starts from fresh state although the
 * table is shared. The first test hashes whole inputs; the second feeds the same inputs in parts
 * and reads the digest midway. The last covers a digest size that SHA3 does not know.
 */
#include "frame/storage/hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Factory = std::function<std::unique_ptr<HashFunction>()>;

// The lambda copies the arguments, so a size meant for SHA3 or Keccak outlives the call to make.
// Each call of the returned function builds a new object; with no arguments T is built by its
// default constructor.
template <class T, class... Args>
Factory make(Args... args) {
    return [=] { return std::make_unique<T>(args...); };
}

// The digest is lowercase hex, because it is compared as text with what the hash returns.
struct Vector {
    const char* name;
    Factory factory;
    std::string input;
    const char* digest;
};

const std::string A3_200(200, '\xa3');  // the 1600-bit example input of the SHA-3 standard
// These 56 bytes leave no room in a 64-byte block for the padding byte and the 8-byte length, so
// MD5-style padding, as in SHA1 and SHA256, spills into a second block.
const std::string ABC_448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string FOX = "The quick brown fox jumps over the lazy dog";

// Has to stand below the input strings: objects in one file are initialised in the order they are
// written, and the rows copy those strings. SHA3 and Keccak differ for the same input because
// SHA-3 adds two bits of its own before the padding.
const Vector VECTORS[] = {
    {"MD5", make<MD5>(), "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"MD5", make<MD5>(), "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"MD5", make<MD5>(), "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"MD5", make<MD5>(), FOX, "9e107d9d372bb6826bd81d3542a419d6"},
    {"SHA1", make<SHA1>(), "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"SHA1", make<SHA1>(), "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"SHA1", make<SHA1>(), ABC_448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"SHA256", make<SHA256>(), "",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"SHA256", make<SHA256>(), "abc",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"SHA256", make<SHA256>(), ABC_448,
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"SHA3-224", make<SHA3>(SHA3::Bits::Bits224), "",
     "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
    {"SHA3-224", make<SHA3>(SHA3::Bits::Bits224), "abc",
     "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
    {"SHA3-256", make<SHA3>(SHA3::Bits::Bits256), "",
     "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {"SHA3-256", make<SHA3>(SHA3::Bits::Bits256), "abc",
     "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {"SHA3-256", make<SHA3>(SHA3::Bits::Bits256), A3_200,
     "79f38adec5c20307a98ef76e8324afbfd46cfd81b22e3973c65fa1bd9de31787"},
    {"SHA3-384", make<SHA3>(SHA3::Bits::Bits384), "abc",
     "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376"
     "d25"},
    {"SHA3-512", make<SHA3>(SHA3::Bits::Bits512), "abc",
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e"
     "10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
    {"Keccak-224", make<Keccak>(Keccak::Bits::Bits224), "",
     "f71837502ba8e10837bdd8d365adb85591895602fc552b48b7390abd"},
    {"Keccak-256", make<Keccak>(Keccak::Bits::Bits256), "",
     "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
    {"Keccak-256", make<Keccak>(Keccak::Bits::Bits256), "abc",
     "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
    {"Keccak-384", make<Keccak>(Keccak::Bits::Bits384), "",
     "2c23146a63a29acf99e73b88f8c24eaa7dc60aa771780ccc006afbfa8fe2479b2dd2b21362337441ac12b51591195"
     "7ff"},
    {"Keccak-512", make<Keccak>(Keccak::Bits::Bits512), "",
     "0eab42de4c3ceb9235fc91acffe746b29c29a8c366b7c60e4e67c466f36a4304"
     "c00fa9caf9d87976ba469bcbe06713b435f091ef2769fb160cdab33d3670680e"},
    // Longer than every rate, so the padding lands in a later block.
    {"Keccak-224", make<Keccak>(Keccak::Bits::Bits224), A3_200,
     "42cc3f045bb950fcee6cba87ac0880296a1133936d620549901adbb7"},
    {"Keccak-256", make<Keccak>(Keccak::Bits::Bits256), A3_200,
     "3a57666b048777f2c953dc4456f45a2588e1cb6f2da760122d530ac2ce607d4a"},
    {"Keccak-512", make<Keccak>(Keccak::Bits::Bits512), A3_200,
     "f4f846d140847539f53c3f082cc4e6810e143a5b4fc62a20597b5d76043246b8"
     "6bd7149b906140bb9665a6ce83d991f032f2291d2fae80eedfc6f845cc16d5ae"},
    {"CRC32", make<CRC32>(), "", "00000000"},
    {"CRC32", make<CRC32>(), "123456789", "cbf43926"},
    {"CRC32", make<CRC32>(), FOX, "414fa339"},
};

// Takes the digest twice from one object, first as hex from the call operator and then as raw
// bytes. There is no reset in between, so the first reading must leave the state usable.
TEST(Hash, StandardVectors) {
    for (const Vector& v : VECTORS) {
        SCOPED_TRACE(::testing::Message() << v.name << " of " << v.input.size() << " bytes");
        auto hash = v.factory();
        EXPECT_EQ((*hash)(v.input), v.digest);
        // Two hex digits stand for one byte: a SHA256 digest has 32 bytes and 64 digits.
        EXPECT_EQ(hash->getDigestSize() * 2, std::string(v.digest).size());
        // The raw digest is the same bytes.
        std::string raw(hash->getDigestSize(), '\0');
        // This overload is given no length, so raw must already have getDigestSize() bytes.
        hash->getHash(reinterpret_cast<unsigned char*>(raw.data()));
        std::string hex;
        // The type must be unsigned: 0xd4 in a signed char would be negative and index outside the
        // digits. Here it gives 13 and 4, written "d4".
        for (unsigned char byte : raw)
            hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
        EXPECT_EQ(hex, v.digest);
    }
}

TEST(Hash, IncrementalFeedingAndReadingWithoutDisturbing) {
    for (const Vector& v : VECTORS) {
        // There is nothing to feed in parts.
        if (v.input.empty()) continue;
        SCOPED_TRACE(v.name);
        auto hash = v.factory();
        (*hash)("something else first");
        // add continues from the present state, so the earlier input has to be cleared or it would
        // count as part of the new one.
        hash->reset();
        // For "abc" half is 1: one byte goes in alone, then two together. For the 200-byte input
        // the second part begins inside a block, so it has to join bytes that are already waiting.
        std::size_t half = v.input.size() / 2;
        for (std::size_t i = 0; i < half; ++i) hash->add(&v.input[i], 1);
        // No row holds the digest of half an input, so a second object works it out in one call.
        auto reference = v.factory();
        EXPECT_EQ(hash->getHash(), (*reference)(v.input.data(), half));
        // Reading the digest does not end the input.
        hash->add(v.input.data() + half, v.input.size() - half);
        // Read twice, since a first reading that put its padding into the real state would spoil
        // the second.
        EXPECT_EQ(hash->getHash(), v.digest);
        EXPECT_EQ(hash->getHash(), v.digest);
    }
}

// The cast makes a value that matches no enumerator. The digest is the one in the SHA3-256 row for
// "abc", so the whole calculation falls back to 256 bits and not just the reported size.
TEST(Hash, UnknownSizeIsTaken256Bits) {
    SHA3 sha3(static_cast<SHA3::Bits>(100));
    EXPECT_EQ(sha3.getDigestSize(), 32u);
    EXPECT_EQ(sha3("abc"), "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532");
}

}  // namespace
