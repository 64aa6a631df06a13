// Detached signatures as the update check uses them: the tool's signatures verify, and any change
// to the bytes, the signature or the key is caught.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "engine/crypto/Signature.h"

namespace fs = std::filesystem;
using engine::SignatureCheck;

namespace {

const fs::path kKeys = fs::path(CLIENT_TEST_FIXTURES) / "keys";

// Binary mode keeps every byte as stored, which matters because signatures cover exact bytes. A
// file that can't be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes can be read back by the next call.
void writeAll(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

// Gives each test a scratch directory plus the fixture key pair: the public key as the text of its
// file, the secret one as a parsed seed. The directory is deleted after each test, so nothing
// carries over.
class Signatures : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sig-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        publicKey = readAll(kKeys / "test_ed25519.key.pub");
        seed = *engine::parseSecretSeed(readAll(kKeys / "test_ed25519.key"));
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string publicKey;
    engine::SecretSeed seed{};
};

} // namespace

// A public key is 32 bytes, hence 64 hex digits; taking just these leaves out whatever follows
// them in the key file.
TEST_F(Signatures, TheToolsSignatureOfTheFixtureIsValid) {
    EXPECT_EQ(engine::verifyFileSignature((kKeys / "signed_sample.txt").string(), publicKey), SignatureCheck::Valid);
    // The public key file belongs to the secret one.
    EXPECT_EQ(engine::toHex(engine::keyPairFromSeed(seed).publicKey), publicKey.substr(0, 64));
}

TEST_F(Signatures, AnyChangedByteOrWrongKeyIsAMismatch) {
    const std::string original = readAll(kKeys / "signed_sample.txt");
    const std::string sig = readAll(kKeys / "signed_sample.txt.sig");
    struct Case {
        const char* name;
        std::string data;
        std::string sig;
        std::string key;
    };
    // Works on a copy and toggles the lowest bit, so the length stays the same and the byte is
    // sure to differ. The index must be below the size.
    auto flip = [](std::string s, size_t at) {
        s[at] = static_cast<char>(s[at] ^ 0x01);
        return s;
    };
    // A well-formed key from another pair, so the check gets as far as comparing and reports
    // Mismatch, not BadKey.
    const std::string otherKey = engine::toHex(engine::makeKeyPair().publicKey);
    const std::vector<Case> cases = {
        {"first byte changed", flip(original, 0), sig, publicKey},
        {"middle byte changed", flip(original, original.size() / 2), sig, publicKey},
        {"last byte changed", flip(original, original.size() - 1), sig, publicKey},
        {"byte appended", original + " ", sig, publicKey},
        {"byte removed", original.substr(0, original.size() - 1), sig, publicKey},
        {"signature byte changed", original, flip(sig, 10), publicKey},
        {"wrong key", original, sig, otherKey},
    };
    for (const auto& c : cases) {
        // The same two files are rewritten in each round, so data and signature always belong to
        // the same case.
        const fs::path file = dir / "file.txt";
        writeAll(file, c.data);
        writeAll(dir / "file.txt.sig", c.sig);
        // A new capture per case, read before verifyBytes runs, so the count of one belongs to the
        // file check alone.
        engine::LogCapture capture(engine::LogLevel::Error);
        EXPECT_EQ(engine::verifyFileSignature(file.string(), c.key), SignatureCheck::Mismatch) << c.name;
        EXPECT_EQ(capture.count("file.txt"), 1u) << c.name;
        // The spans only point into the strings of the case, which outlive both checks.
        const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size());
        const std::span<const uint8_t> s(reinterpret_cast<const uint8_t*>(c.sig.data()), c.sig.size());
        EXPECT_EQ(engine::verifyBytes(data, s, c.key), SignatureCheck::Mismatch) << c.name;
    }
}

TEST_F(Signatures, MissingOrMalformedInputsAreRefusedWithTheirReason) {
    const fs::path file = dir / "pkg.zip";
    writeAll(file, "package bytes");
    ASSERT_TRUE(engine::signFile(file.string(), seed));
    // An Ed25519 signature is 64 bytes, stored raw and without any text encoding.
    EXPECT_EQ(fs::file_size(dir / "pkg.zip.sig"), 64u);
    EXPECT_EQ(engine::verifyFileSignature(file.string(), publicKey), SignatureCheck::Valid);

    EXPECT_EQ(engine::verifyFileSignature(file.string(), "abc"), SignatureCheck::BadKey);
    // 62 digits make 31 bytes, one short of a key.
    EXPECT_EQ(engine::verifyFileSignature(file.string(), publicKey.substr(0, 62)), SignatureCheck::BadKey);
    // Here both file and signature are absent, and the signature is what gets reported. The next
    // case has a signature but no file, which gives Unreadable.
    EXPECT_EQ(engine::verifyFileSignature((dir / "absent.zip").string(), publicKey), SignatureCheck::MissingSignature);
    fs::copy_file(dir / "pkg.zip.sig", dir / "gone.zip.sig");
    EXPECT_EQ(engine::verifyFileSignature((dir / "gone.zip").string(), publicKey), SignatureCheck::Unreadable);
    const std::string sig = readAll(dir / "pkg.zip.sig");
    // Lengths 63, 65 and 0. An empty signature file counts as malformed, not as missing.
    for (const std::string& bad : {sig.substr(0, 63), sig + "x", std::string()}) {
        writeAll(dir / "pkg.zip.sig", bad);
        EXPECT_EQ(engine::verifyFileSignature(file.string(), publicKey), SignatureCheck::MalformedSignature)
            << bad.size();
    }
    // An empty file has a signature like any other.
    writeAll(dir / "empty", "");
    // Reading zero bytes must therefore stay distinct from failing to read.
    ASSERT_TRUE(engine::signFile((dir / "empty").string(), seed));
    EXPECT_EQ(engine::verifyFileSignature((dir / "empty").string(), publicKey), SignatureCheck::Valid);
}
