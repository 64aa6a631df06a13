// The host bridges' values in the deployment settings: optional, checked when present.
#include <gtest/gtest.h>

#include <string>

#include "app/models/DeploySettings.h"

namespace bridgetest {
namespace {

// Builds a complete deployment text and puts the extra members in front of the closing brace, so a
// row varies nothing but the host-bridge values. The extra text must be empty or start with a
// comma, because it directly follows the last member. The test parses each text and expects either
// settings with the given values or no settings and a reason.
std::string deployText(const std::string& extra) {
    return R"({"login_server": {"host": "127.0.0.1", "port": 7701},
  "server_entry": {"name": "一区", "IP": "127.0.0.1", "Port": 7702, "state": 4, "id": 10000},
  "update_bases": {"intranet": "http://127.0.0.1:7703", "public": "http://127.0.0.1:7703",
                   "public2": "http://127.0.0.1:7703"},
  "ServerSign": 3, "channel": "uc",
  "update_public_key": "392e74f2543c9e9197295e8690661fed6602511275c0c89d72e378233e142299")" +
           extra + "}";
}

TEST(BridgeDeploySettings, HostBridgeValuesAreOptionalAndCheckedWhenGiven) {
    // 386 + 6 = 392 characters, a multiple of four as base64 needs. The rows below cut and refill
    // this key: 391 characters, a "!" or a letter after "=" are refused, while two "=" at the end
    // pass.
    const std::string key392 = std::string(386, 'M') + "IDAQAB";
    // Missing values fall back to login type 7, game id 0 and an empty key. 4294967296 is 2^32,
    // one more than 32 bits can hold. The expected values of refused rows are not read.
    struct Row {
        std::string extra;
        bool accepted;
        int loginType, gameId;
        std::string key;
    } rows[] = {
        {"", true, 7, 0, ""},
        {R"(, "login_type": 6, "uc_game_id": 551234, "googleplay_public_key": ")" + key392 + "\"", true, 6, 551234,
         key392},
        {R"(, "login_type": 0, "googleplay_public_key": "")", true, 0, 0, ""},
        {R"(, "login_type": 5)", false, 0, 0, ""},
        {R"(, "login_type": "7")", false, 0, 0, ""},
        {R"(, "uc_game_id": -1)", false, 0, 0, ""},
        {R"(, "uc_game_id": 4294967296)", false, 0, 0, ""},
        {R"(, "googleplay_public_key": ")" + key392.substr(1) + "\"", false, 0, 0, ""},
        {R"(, "googleplay_public_key": ")" + key392.substr(1) + "!\"", false, 0, 0, ""},
        {R"(, "googleplay_public_key": ")" + key392.substr(2) + "==\"", true, 7, 0, key392.substr(2) + "=="},
        {R"(, "googleplay_public_key": ")" + key392.substr(2) + "=A\"", false, 0, 0, ""},
    };
    for (const Row& r : rows) {
        std::string why;
        const auto s = app::parseDeploySettings(deployText(r.extra), &why);
        ASSERT_EQ(s.has_value(), r.accepted) << r.extra << ": " << why;
        if (!s) {
            EXPECT_FALSE(why.empty()) << r.extra;
            continue;
        }
        EXPECT_EQ(s->login_type, r.loginType) << r.extra;
        EXPECT_EQ(s->ucGameId, r.gameId) << r.extra;
        EXPECT_EQ(s->googlePlayPublicKey, r.key) << r.extra;
        EXPECT_EQ(s->channel, "uc");
    }
}

} // namespace
} // namespace bridgetest
