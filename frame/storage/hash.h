#pragma once
// Hash functions with one interface, each a thin layer over Nettle (MD5, SHA-1, SHA-256, SHA-3,
// and the Keccak submission's padding over Nettle's SHA-3 state and permutation) or zlib
// (CRC-32). add() feeds bytes incrementally; getHash() reads the digest of what was added so
// far without disturbing it; operator() hashes one whole input after a reset.
#include <cstddef>
#include <memory>
#include <string>

class HashFunction {
public:
    virtual ~HashFunction() = default;
    HashFunction() = default;
    HashFunction(const HashFunction&) = delete;
    HashFunction& operator=(const HashFunction&) = delete;

    virtual void reset() = 0;
    virtual void add(const void* data, std::size_t length) = 0;
    virtual std::size_t getDigestSize() const = 0;

    // The digest as lowercase hexadecimal text.
    std::string getHash();
    // Writes getDigestSize() raw digest bytes.
    void getHash(unsigned char* buffer) { digest(buffer); }

    std::string operator()(const void* data, std::size_t length);
    std::string operator()(const std::string& text) { return (*this)(text.data(), text.size()); }

private:
    virtual void digest(unsigned char* buffer) = 0;
};

// RFC 1321.
class MD5 final : public HashFunction {
public:
    MD5();
    ~MD5() override;
    void reset() override;
    void add(const void* data, std::size_t length) override;
    std::size_t getDigestSize() const override { return 16; }

private:
    void digest(unsigned char* buffer) override;
    struct State;
    std::unique_ptr<State> state;
};

// FIPS 180-4.
class SHA1 final : public HashFunction {
public:
    SHA1();
    ~SHA1() override;
    void reset() override;
    void add(const void* data, std::size_t length) override;
    std::size_t getDigestSize() const override { return 20; }

private:
    void digest(unsigned char* buffer) override;
    struct State;
    std::unique_ptr<State> state;
};

// FIPS 180-4.
class SHA256 final : public HashFunction {
public:
    SHA256();
    ~SHA256() override;
    void reset() override;
    void add(const void* data, std::size_t length) override;
    std::size_t getDigestSize() const override { return 32; }

private:
    void digest(unsigned char* buffer) override;
    struct State;
    std::unique_ptr<State> state;
};

// The output sizes of SHA3 and Keccak; any other value is taken as 256 bits.
enum class HashBits { Bits224 = 224, Bits256 = 256, Bits384 = 384, Bits512 = 512 };

// FIPS 202 (domain padding 0x06).
class SHA3 final : public HashFunction {
public:
    using Bits = HashBits;
    explicit SHA3(Bits bits = Bits::Bits256);
    ~SHA3() override;
    void reset() override;
    void add(const void* data, std::size_t length) override;
    std::size_t getDigestSize() const override;

private:
    void digest(unsigned char* buffer) override;
    struct State;
    std::unique_ptr<State> state;
};

// The Keccak submission (domain padding 0x01), as used before FIPS 202.
class Keccak final : public HashFunction {
public:
    using Bits = HashBits;
    explicit Keccak(Bits bits = Bits::Bits256);
    ~Keccak() override;
    void reset() override;
    void add(const void* data, std::size_t length) override;
    std::size_t getDigestSize() const override;

private:
    void digest(unsigned char* buffer) override;
    struct State;
    std::unique_ptr<State> state;
};

// IEEE 802.3; the raw digest is the 32-bit value, most significant byte first.
class CRC32 final : public HashFunction {
public:
    CRC32() = default;
    void reset() override { crc = 0; }
    void add(const void* data, std::size_t length) override;
    std::size_t getDigestSize() const override { return 4; }

private:
    void digest(unsigned char* buffer) override;
    unsigned long crc = 0;
};
