/*
 * Computes MD5, SHA-1, SHA-2, SHA-3, Keccak and CRC-32 digests behind one interface, using Nettle
 * and zlib. Data goes in through add in pieces of any size, digest writes the raw bytes, and
 * getHash turns them into lowercase hex. For the Nettle-based classes a digest leaves the running
 * state alone, so more data may follow it. SHA3 and Keccak share their contexts and absorbing code
 * and differ only in how the digest is finished.
 */
#include "frame/storage/hash.h"

#include <nettle/md5.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>
#include <nettle/sha3.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <variant>
#include <vector>

namespace {

const std::uint8_t* bytes(const void* data) {
    return static_cast<const std::uint8_t*>(data);
}

// Joins several lambdas into one overload set, so std::visit picks the one for the context type
// held.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

using Sha3Context = std::variant<sha3_224_ctx, sha3_256_ctx, sha3_384_ctx, sha3_512_ctx>;

// Anything but the four sizes is taken as 256 bits.
HashBits checked(HashBits bits) {
    switch (bits) {
        case HashBits::Bits224:
        case HashBits::Bits256:
        case HashBits::Bits384:
        case HashBits::Bits512:
            return bits;
    }
    // Reached only when some other number was cast to HashBits.
    return HashBits::Bits256;
}

std::size_t sha3DigestSize(HashBits bits) {
    // Relies on each enumerator's number being its size in bits: 224 / 8 = 28 bytes.
    return static_cast<std::size_t>(bits) / 8;
}

Sha3Context makeSha3(HashBits bits) {
    switch (bits) {
        case HashBits::Bits224: {
            sha3_224_ctx context;
            sha3_224_init(&context);
            return context;
        }
        case HashBits::Bits384: {
            sha3_384_ctx context;
            sha3_384_init(&context);
            return context;
        }
        case HashBits::Bits512: {
            sha3_512_ctx context;
            sha3_512_init(&context);
            return context;
        }
        // Leaves the switch for the code below, so that every path returns a context.
        case HashBits::Bits256:
            break;
    }
    sha3_256_ctx context;
    sha3_256_init(&context);
    return context;
}

void updateSha3(Sha3Context& context, const void* data, std::size_t length) {
    std::visit(Overloaded{
                   [&](sha3_224_ctx& c) { sha3_224_update(&c, length, bytes(data)); },
                   [&](sha3_256_ctx& c) { sha3_256_update(&c, length, bytes(data)); },
                   [&](sha3_384_ctx& c) { sha3_384_update(&c, length, bytes(data)); },
                   [&](sha3_512_ctx& c) { sha3_512_update(&c, length, bytes(data)); },
               },
               context);
}

// Nettle's SHA-3 contexts keep the sponge state and the unabsorbed tail of the input (always
// shorter than the rate) in the open, so the Keccak padding can finish a copy of the sponge.
template <class Context>
void keccakDigest(Context context, std::size_t digestSize, unsigned char* out) {
    // The block buffer is exactly one rate long, for example 136 bytes, or 17 lanes, for 256 bits.
    constexpr std::size_t rate = sizeof(context.block);
    // Bytes past index may be left over from an earlier block and must not enter the digest.
    std::memset(context.block + context.index, 0, rate - context.index);
    // Original Keccak padding starts with 0x01 where standard SHA-3 uses 0x06, so the two give
    // different digests for the same input.
    context.block[context.index] ^= 0x01;
    // XOR rather than assignment: when only one byte is free, both marks fall on it and make 0x81.
    context.block[rate - 1] ^= 0x80;
    for (std::size_t lane = 0; lane < rate / 8; ++lane) {
        std::uint64_t word = 0;
        // Lanes are little-endian, so going from byte 7 down to 0 leaves byte 0 least significant
        // on any machine.
        for (int b = 7; b >= 0; --b) word = (word << 8) | context.block[lane * 8 + b];
        context.state.a[lane] ^= word;
    }
    sha3_permute(&context.state);
    // The largest digest, 64 bytes, is shorter than the smallest rate, 72, so one permutation
    // yields enough output. Byte 9, for instance, is lane 1 shifted right by 8.
    for (std::size_t i = 0; i < digestSize; ++i)
        out[i] = static_cast<unsigned char>(context.state.a[i / 8] >> (8 * (i % 8)));
}

}  // namespace

std::string HashFunction::getHash() {
    // digest writes without knowing the buffer's length, so the buffer must have getDigestSize()
    // bytes.
    std::vector<unsigned char> raw(getDigestSize());
    digest(raw.data());
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(raw.size() * 2);
    for (unsigned char byte : raw) {
        // High half first: 0xa5 becomes "a5".
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

std::string HashFunction::operator()(const void* data, std::size_t length) {
    // Discards anything added before. The new data stays in the state afterwards, so a later add
    // continues from it unless reset is called.
    reset();
    add(data, length);
    return getHash();
}

// Nettle's digest functions reset their context, so each digest is taken from a copy.

struct MD5::State {
    md5_ctx context;
};
MD5::MD5() : state(std::make_unique<State>()) {
    // A zeroed context is no valid start; md5_init loads the initial chaining values.
    reset();
}
// Defaulted here, where State is complete, because destroying the owned State needs its full
// definition.
MD5::~MD5() = default;
void MD5::reset() {
    md5_init(&state->context);
}
void MD5::add(const void* data, std::size_t length) {
    md5_update(&state->context, length, bytes(data));
}
void MD5::digest(unsigned char* buffer) {
    // Working on the copy lets getHash be called midway and adding go on.
    md5_ctx copy = state->context;
    md5_digest(&copy, MD5_DIGEST_SIZE, buffer);
}

struct SHA1::State {
    sha1_ctx context;
};
SHA1::SHA1() : state(std::make_unique<State>()) {
    reset();
}
SHA1::~SHA1() = default;
void SHA1::reset() {
    sha1_init(&state->context);
}
void SHA1::add(const void* data, std::size_t length) {
    sha1_update(&state->context, length, bytes(data));
}
void SHA1::digest(unsigned char* buffer) {
    sha1_ctx copy = state->context;
    sha1_digest(&copy, SHA1_DIGEST_SIZE, buffer);
}

struct SHA256::State {
    sha256_ctx context;
};
SHA256::SHA256() : state(std::make_unique<State>()) {
    reset();
}
SHA256::~SHA256() = default;
void SHA256::reset() {
    sha256_init(&state->context);
}
void SHA256::add(const void* data, std::size_t length) {
    sha256_update(&state->context, length, bytes(data));
}
void SHA256::digest(unsigned char* buffer) {
    sha256_ctx copy = state->context;
    sha256_digest(&copy, SHA256_DIGEST_SIZE, buffer);
}

struct SHA3::State {
    // Kept beside the context so that reset can make one of the same size again.
    HashBits bits;
    Sha3Context context;
};
// The size is checked for both members, so the stored bits and the context type agree.
SHA3::SHA3(Bits bits)
    : state(std::make_unique<State>(State{checked(bits), makeSha3(checked(bits))})) {}
SHA3::~SHA3() = default;
void SHA3::reset() {
    state->context = makeSha3(state->bits);
}
void SHA3::add(const void* data, std::size_t length) {
    updateSha3(state->context, data, length);
}
std::size_t SHA3::getDigestSize() const {
    return sha3DigestSize(state->bits);
}
void SHA3::digest(unsigned char* buffer) {
    Sha3Context copy = state->context;
    std::size_t size = getDigestSize();
    std::visit(Overloaded{
                   [&](sha3_224_ctx& c) { sha3_224_digest(&c, size, buffer); },
                   [&](sha3_256_ctx& c) { sha3_256_digest(&c, size, buffer); },
                   [&](sha3_384_ctx& c) { sha3_384_digest(&c, size, buffer); },
                   [&](sha3_512_ctx& c) { sha3_512_digest(&c, size, buffer); },
               },
               copy);
}

// Holds SHA-3 contexts because absorbing input is the same for both; only the padding differs.
struct Keccak::State {
    HashBits bits;
    Sha3Context context;
};
Keccak::Keccak(Bits bits)
    : state(std::make_unique<State>(State{checked(bits), makeSha3(checked(bits))})) {}
Keccak::~Keccak() = default;
void Keccak::reset() {
    state->context = makeSha3(state->bits);
}
void Keccak::add(const void* data, std::size_t length) {
    updateSha3(state->context, data, length);
}
std::size_t Keccak::getDigestSize() const {
    return sha3DigestSize(state->bits);
}
void Keccak::digest(unsigned char* buffer) {
    std::size_t size = getDigestSize();
    // keccakDigest takes its context by value, so the padding and permutation never touch the
    // stored one.
    std::visit([&](const auto& c) { keccakDigest(c, size, buffer); }, state->context);
}

void CRC32::add(const void* data, std::size_t length) {
    const std::uint8_t* p = bytes(data);
    while (length > 0) {
        // zlib takes a uInt length, which can be narrower than size_t. With 32 bits, 5,000,000,000
        // bytes go in as 4,294,967,295 and then 705,032,705, each call continuing from the
        // previous crc.
        auto chunk =
            static_cast<uInt>(std::min<std::size_t>(length, std::numeric_limits<uInt>::max()));
        crc = ::crc32(crc, p, chunk);
        p += chunk;
        length -= chunk;
    }
}

void CRC32::digest(unsigned char* buffer) {
    // Most significant byte first: 0x12345678 is written as 12 34 56 78.
    for (int i = 0; i < 4; ++i) buffer[i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}
