/*
 * Seals a password with libsodium's secretbox under a random key kept in a file, and opens it
 * again from the stored hex. Sealing may create the key; opening only reads it, since a new key
 * could not open an old box. Both directions rely on one layout, the nonce followed by the sealed
 * bytes, and both wipe their copy of the key after use.
 */
#include "app/models/PasswordBox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <sodium.h>

#include "engine/base/Log.h"
#include "engine/crypto/Signature.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
constexpr const char* kTag = "loginSave";
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

std::string keyPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kPasswordKeyFile;
}

// Gives nothing both for a file that cannot be opened, silently, and for one of the wrong length,
// with a log line.
std::optional<Key> readKey(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    Key key;
    const ssize_t n = ::read(fd, key.data(), key.size());
    unsigned char extra;
    // The second read must meet the end of the file, so a key file that is too long is refused
    // like a short one.
    const bool exact = n == ssize_t(key.size()) && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    if (!exact) {
        engine::logError(kTag, "the password key file is damaged; passwords sealed with it cannot be opened");
        return std::nullopt;
    }
    return key;
}

// Writes a fresh key, owner-only from the first byte on (the file is created with mode 0600, so
// no other user can open it in between), then renamed over any damaged one.
std::optional<Key> makeKey(const std::string& path) {
    Key key;
    randombytes_buf(key.data(), key.size());
    // A leftover temporary file has to go first, because O_EXCL refuses a name that exists.
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        engine::logError(kTag, "cannot create the password key file: ", std::strerror(errno));
        return std::nullopt;
    }
    // Flushed before the rename, so that the final name does not come to stand for bytes that
    // never reached the disk.
    const bool written = ::write(fd, key.data(), key.size()) == ssize_t(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(tmp.c_str(), path.c_str()) != 0) {
        engine::logError(kTag, "cannot write the password key file: ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return std::nullopt;
    }
    return key;
}

// The installation's key, made on first need. Not cached: the writable folder can change
// (tests), and it is read only when the save is read or written.
std::optional<Key> installationKey(bool create) {
    // A repeated call returns 1, which is success too; only a negative result means failure.
    if (sodium_init() < 0) {
        engine::logError(kTag, "libsodium does not start; the password is not saved");
        return std::nullopt;
    }
    const std::string path = keyPath();
    if (std::optional<Key> key = readKey(path))
        return key;
    // With `create`, a damaged key is replaced as well, and boxes sealed under the former key no
    // longer open.
    return create ? makeKey(path) : std::nullopt;
}
} // namespace

Value protectPassword(std::string_view password) {
    std::optional<Key> key = installationKey(true);
    if (!key)
        return {};
    // 24 bytes of nonce, 16 of authentication tag, then the text: an 8-character password takes 48
    // bytes, or 96 hex digits.
    std::vector<unsigned char> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size());
    unsigned char* nonce = out.data();
    // A nonce must not repeat under one key, so each call draws a new one; it is not secret and
    // travels in front of the box.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce, key->data());
    sodium_memzero(key->data(), key->size());
    return Value::record({{"box", engine::toHex(out)}});
}

std::optional<RevealedPassword> revealPassword(const Value& saved) {
    if (saved.isText())
        return RevealedPassword{saved.asText(), true};
    if (!saved.isTable())
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = engine::fromHex(saved.get("box").asText(""));
    constexpr size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly 40 bytes is an empty password. Anything shorter would make the unsigned subtraction
    // for `plain` wrap round.
    if (!bytes || bytes->size() < kOverhead) {
        engine::logError(kTag, "the saved password is not in its protected form; it is dropped");
        return std::nullopt;
    }
    std::optional<Key> key = installationKey(false);
    if (!key) {
        engine::logWarn(kTag, "no password key on this installation; the saved password cannot be opened");
        return std::nullopt;
    }
    std::string plain(bytes->size() - kOverhead, '\0');
    const int opened = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(plain.data()), bytes->data() + crypto_secretbox_NONCEBYTES,
        bytes->size() - crypto_secretbox_NONCEBYTES, bytes->data(), key->data());
    sodium_memzero(key->data(), key->size());
    // The tag check fails alike for another key and for altered bytes, so neither yields any text.
    if (opened != 0) {
        engine::logWarn(kTag, "the saved password was sealed on another installation or with a lost key; dropped");
        return std::nullopt;
    }
    return RevealedPassword{std::move(plain), false};
}

} // namespace app
