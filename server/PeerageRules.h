#pragma once
// The peerage promotion of the development server: with a title above the role's, title
// experience of at least the next title's `exp` and silver of at least the current title's
// `yinliang`, the role goes one title up and both are spent. The table is the shipped
// PeerageCfg.json, read once.
#include <cstdint>
#include <map>
#include <string>

#include "server/Accounts.h"

namespace devserver {

struct PeerageStep {
    int64_t exp = 0;      // title experience that reaching this title takes
    int64_t yinliang = 0; // silver that leaving this title for the next takes
};

// The shipped table by title (empty, logged, when it does not load).
const std::map<int64_t, PeerageStep>& shippedPeerage();

// Promotes the role by the table; false, with `why` set and the role unchanged, when it cannot.
bool promotePeerage(Role& role, const std::map<int64_t, PeerageStep>& table, std::string& why);

} // namespace devserver
