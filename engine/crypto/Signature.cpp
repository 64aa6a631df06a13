/*
 * Signs and verifies bytes and files with libsodium's detached Ed25519 calls. Files are mapped and
 * passed on as spans, so the file and memory variants share `check` and `signBytes`. Keys arrive
 * as hex text and are parsed before any data is looked at. Verification reports its outcome as an
 * enum and logs failures, while signing a file writes the signature beside it under a temporary
 * name and then renames it.
 */
#include "engine/crypto/Signature.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "signature";

// The function-local static runs sodium_init once, even with several threads arriving together. It
// returns 1 when the library was already set up, which counts as ready.
void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
}

// A read-only view of a whole file; mapped, since packages can be large.
class MappedFile {
public:
    // Each early return leaves ok_ false, and the destructor closes whatever was opened by then.
    explicit MappedFile(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        struct stat st {};
        // Directories and devices can be opened too, but only a regular file has a size to map.
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
            return;
        size_ = static_cast<size_t>(st.st_size);
        // mmap refuses a length of zero, so an empty file is accepted without a mapping and
        // `bytes` gives an empty span.
        if (size_ == 0) {
            ok_ = true;
            return;
        }
        void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
        if (p == MAP_FAILED)
            return;
        data_ = static_cast<const uint8_t*>(p);
        ok_ = true;
    }
    ~MappedFile() {
        if (data_)
            ::munmap(const_cast<uint8_t*>(data_), size_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The object owns the descriptor and the mapping; a copy would release both twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    bool ok() const { return ok_; }
    // The span points into the mapping and is valid only while this object lives.
    std::span<const uint8_t> bytes() const { return {data_, data_ ? size_ : 0}; }

private:
    int fd_ = -1;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool ok_ = false;
};

// The casts are needed because std::isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Demands exactly N bytes after trimming: for N = 32 that is 64 digits, and 62 or 66 give nullopt.
template <size_t N> std::optional<std::array<uint8_t, N>> parseFixed(std::string_view hex) {
    auto bytes = fromHex(trim(hex));
    if (!bytes || bytes->size() != N)
        return std::nullopt;
    std::array<uint8_t, N> out;
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return out;
}

SignatureCheck check(std::span<const uint8_t> data, std::span<const uint8_t> sig, const PublicKey& key) {
    // The length must be checked first: libsodium takes the signature as a bare pointer and reads
    // crypto_sign_BYTES from it.
    if (sig.size() != crypto_sign_BYTES)
        return SignatureCheck::MalformedSignature;
    ensureSodium();
    return crypto_sign_verify_detached(sig.data(), data.data(), data.size(), key.data()) == 0
               ? SignatureCheck::Valid
               : SignatureCheck::Mismatch;
}
} // namespace

const char* signatureCheckName(SignatureCheck c) {
    switch (c) {
    case SignatureCheck::Valid:
        return "valid";
    case SignatureCheck::Mismatch:
        return "does not match";
    case SignatureCheck::MissingSignature:
        return "no signature";
    case SignatureCheck::MalformedSignature:
        return "malformed signature";
    case SignatureCheck::Unreadable:
        return "unreadable";
    case SignatureCheck::BadKey:
        return "bad public key setting";
    }
    return "?";
}

// High half first, in lower case: the byte 0xAF becomes "af".
std::string toHex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Takes either letter case; "4f" gives 4 << 4 | 15 = 79. One bad character, inner white space
// included, rejects the whole text, while empty text gives an empty vector rather than nullopt.
std::optional<std::vector<uint8_t>> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> out(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return out;
}

std::optional<PublicKey> parsePublicKey(std::string_view hex) {
    return parseFixed<32>(hex);
}
std::optional<SecretSeed> parseSecretSeed(std::string_view hex) {
    return parseFixed<32>(hex);
}

SignatureCheck verifyFileSignature(const std::string& path, std::string_view publicKeyHex) {
    return verifyFileSignature(path, path + ".sig", publicKeyHex);
}

SignatureCheck verifyFileSignature(const std::string& path, const std::string& signaturePath,
                                   std::string_view publicKeyHex) {
    SignatureCheck result;
    // The key comes first, so a bad setting is reported without opening either file.
    const auto key = parsePublicKey(publicKeyHex);
    if (!key) {
        result = SignatureCheck::BadKey;
    } else {
        // A signature file that cannot be opened for whatever reason counts as missing. An empty
        // one opens, and then fails the length check as malformed.
        MappedFile sig(signaturePath);
        MappedFile file(path);
        if (!sig.ok())
            result = SignatureCheck::MissingSignature;
        else if (!file.ok())
            result = SignatureCheck::Unreadable;
        else
            result = check(file.bytes(), sig.bytes(), *key);
    }
    if (result != SignatureCheck::Valid)
        logError(kTag, path, ": ", signatureCheckName(result));
    return result;
}

SignatureCheck verifyBytes(std::span<const uint8_t> data, std::span<const uint8_t> signature,
                           std::string_view publicKeyHex) {
    const auto key = parsePublicKey(publicKeyHex);
    const SignatureCheck result = key ? check(data, signature, *key) : SignatureCheck::BadKey;
    // There is no file name to log here, so the size has to identify the data.
    if (result != SignatureCheck::Valid)
        logError(kTag, "data of ", data.size(), " bytes: ", signatureCheckName(result));
    return result;
}

KeyPair makeKeyPair() {
    ensureSodium();
    SecretSeed seed;
    randombytes_buf(seed.data(), seed.size());
    return keyPairFromSeed(seed);
}

KeyPair keyPairFromSeed(const SecretSeed& seed) {
    ensureSodium();
    KeyPair pair{};
    // libsodium's expanded secret key can be derived again from the seed, so only the seed is
    // kept. sodium_memzero wipes the copy in a way the optimiser does not remove, as it may a
    // plain memset.
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(pair.publicKey.data(), secret, seed.data());
    sodium_memzero(secret, sizeof secret);
    pair.seed = seed;
    return pair;
}

// Expands the seed anew on each call and wipes the result before returning. Ed25519 is
// deterministic, so the same data and seed give the same signature. The null argument skips the
// length output, which is fixed.
Signature signBytes(std::span<const uint8_t> data, const SecretSeed& seed) {
    ensureSodium();
    unsigned char pub[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(pub, secret, seed.data());
    Signature sig;
    crypto_sign_detached(sig.data(), nullptr, data.data(), data.size(), secret);
    sodium_memzero(secret, sizeof secret);
    return sig;
}

bool signFile(const std::string& path, const SecretSeed& seed, std::string* error) {
    MappedFile file(path);
    if (!file.ok()) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    const Signature sig = signBytes(file.bytes(), seed);
    const std::string target = path + ".sig";
    const std::string temp = target + ".tmp";
    {
        // The enclosing block ends the stream's life, which flushes and closes it before the
        // rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(sig.data()), static_cast<std::streamsize>(sig.size()));
        if (!out) {
            if (error)
                *error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    // Replaces an older signature in one step, so a reader of `path`.sig does not meet a
    // half-written one.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        if (error)
            *error = "cannot move " + temp + " into place: " + ec.message();
        // This call overwrites ec, so the message has to be built before it.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine
