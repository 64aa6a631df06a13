#pragma once
// Detached Ed25519 signatures over a file's exact bytes (libsodium). The signature of `NAME` is
// `NAME.sig` beside it: the 64 raw signature bytes. Keys are written as hex text (FORMAT.md).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using PublicKey = std::array<uint8_t, 32>;
using SecretSeed = std::array<uint8_t, 32>; // the private half, as a seed
using Signature = std::array<uint8_t, 64>;

enum class SignatureCheck {
    Valid,
    Mismatch,           // the bytes or the key are not the ones signed
    MissingSignature,   // no NAME.sig
    MalformedSignature, // NAME.sig is not 64 bytes
    Unreadable,         // the file itself cannot be read
    BadKey,             // the key setting is not 64 hex digits
};
const char* signatureCheckName(SignatureCheck check);

std::string toHex(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> fromHex(std::string_view hex);
// The key as a setting gives it: 64 hex digits, surrounding white space ignored.
std::optional<PublicKey> parsePublicKey(std::string_view hex);
std::optional<SecretSeed> parseSecretSeed(std::string_view hex);

// Checks `path` against `path`.sig. Every outcome but Valid is logged with the file's name.
SignatureCheck verifyFileSignature(const std::string& path, std::string_view publicKeyHex);
SignatureCheck verifyFileSignature(const std::string& path, const std::string& signaturePath,
                                   std::string_view publicKeyHex);
// The same over bytes already in memory (a fetched text and its fetched signature).
SignatureCheck verifyBytes(std::span<const uint8_t> data, std::span<const uint8_t> signature,
                           std::string_view publicKeyHex);

// Signing, for the signing tool, the tests and the development server's files.
struct KeyPair {
    PublicKey publicKey;
    SecretSeed seed;
};
KeyPair makeKeyPair();
KeyPair keyPairFromSeed(const SecretSeed& seed);
Signature signBytes(std::span<const uint8_t> data, const SecretSeed& seed);
// Writes `path`.sig (through a temporary file and a rename). False, with the reason, on failure.
bool signFile(const std::string& path, const SecretSeed& seed, std::string* error = nullptr);

} // namespace engine
