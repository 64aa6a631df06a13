#pragma once
// The protected form of the saved password. The account login sends the password itself, so the
// save must give it back; it is sealed (libsodium secretbox) with a key made once per
// installation and kept in the writable folder, readable by the owner alone. A save copied to
// another installation, or one whose key file was lost, gives no password: the player types it
// again.
//
// The protected form is a table {box = hex(nonce | sealed bytes)}; a text under the same key is
// a plain password of an older save.
#include <optional>
#include <string>
#include <string_view>

#include "app/commonLib/Value.h"

namespace app {

// The key file in the writable folder.
inline constexpr const char* kPasswordKeyFile = "login_key";

// The protected form; none when the key cannot be had (logged), so the password is not saved.
Value protectPassword(std::string_view password);

struct RevealedPassword {
    std::string password;
    bool wasPlain = false; // an older save's plain text, to be written back protected
};
// The password of a saved value: a plain text as it is, a protected form opened with this
// installation's key. Nothing for none, for another kind, or for a form that does not open
// (logged, without the value).
std::optional<RevealedPassword> revealPassword(const Value& saved);

} // namespace app
