#pragma once
// The development server's welfare side: the limited-purchase market (the day's list, built by
// server/LimitedPurchase.h at 10:30 server time, and its purchases in yuanbao, each role's counts
// kept), the VIP gift packs, the monthly cards' state and daily claim (their days come from the
// recharge), the daily supply (once a server day from 12:00) and the gift codes of
// server/data/GiftCodes.json (each once per role); and the hint flags fl_vip_lb, fl_yk and fl_bj.
// Kept per role in the state file (server/PlayState.h); the day's list with its stock is kept in
// the same file beside the accounts, so that a restart within a market day keeps the list the
// roles' counts are numbered by.
//
// No control of the client asks for the limited-purchase list; with `limitedPurchase` set the
// server pushes it once a market day after a role's initial data, with the answer to the game
// world's first hint request (pushed with the initial data's end, it came while the client was
// still loading, before its game world could open a market).
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/net/ItemMsgs.h"
#include "app/net/WelfareMsgs.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/LimitedPurchase.h"
#include "server/ShopRoutes.h"

namespace devserver {

class LoginGame;

inline constexpr int64_t kSupplyFrom = 12 * 3600; // seconds into the server day
inline constexpr int64_t kSupplyStamina = 60, kSupplyVigour = 30;
inline constexpr size_t kGiftCodeMostBytes = 32;

// The gift codes: code -> its rewards.
using GiftCodes = std::map<std::string, std::vector<app::msgwire::GainWire>>;
std::optional<GiftCodes> readGiftCodes(const std::string& path, std::string& error);
// The shipped codes as the start's loaders read and checked them (shippedServerTables().giftCodes,
// server/ServerTables.h).
const GiftCodes& shippedGiftCodes();

// ---- the rules, on a role (a refusal leaves it as it was)

// The gift pack of VIP level `level`: above the role's grade or without a pack eBGS_None, bought
// eBGS_FullMAX, short of its price eBGS_NotEnougthYuanBao, each as MSG_MS2C_ERROR_INFO; else the
// yuanbao, the package and its notice, then MSG_MS2C_BUY_VIP_PACK with the level.
ShopOutcome buyVipPack(Role& r, int64_t level, const ShopTables& t, std::mt19937_64& random);
// The monthly cards' days left and claims open on `today`.
app::msgwire::MS2C_OpenYueka monthlyState(const Role& r, int64_t today);
// The day's claim of card `type` (1, 2): its daily yuanbao, or eRI_No_Enough_LingquNum.
ShopOutcome claimMonthly(Role& r, int64_t type, const ShopTables& t, int64_t today);
// The daily supply at server time `now`: before 12:00 eRI_Lingqu_Time_Out, again the same day
// eRI_Had_Lingqu; else its notice (stamina and vigour, which the role does not keep) and
// eRI_Meiri_Buji_Succed.
ShopOutcome claimSupply(Role& r, int64_t now);
// A gift code: unknown, used, over 32 bytes or not UTF-8 eRI_Duihuan_Lingqu_False (the last two
// logged without the code); else its rewards with their notice and eRI_Duihuan_Lingqu_Succed.
ShopOutcome redeemGiftCode(Role& r, const std::string& code, const GiftCodes& codes, std::mt19937_64& random);

// The market's rules on a day list and a role, both changed in place: the caller holds them
// together (Accounts::changeLimitedDay, which keeps the list in the state file beside the roles'
// counts).
class LimitedMarket {
public:
    LimitedMarket(const LimitedTables& tables, RandomBetween random);
    // The list of `now`'s market day (`day` drawn again when it is of another day, or none) as the
    // role sees it.
    app::msgwire::MS2C_XianGouList listFor(LimitedDay& day, Role& r, int64_t now);
    // A purchase of goods `index` (1 up): eXGS_ErrorID, eXGS_NoEnoughNumber, eXGS_YuanBaoBuzu
    // (changing nothing), or stock - 1, count + 1, the yuanbao, the package with its notice and
    // eXGS_BuySecced; the reply last. The stock is the day list's, shared by every role.
    ShopOutcome buy(LimitedDay& day, Role& r, int64_t index, int64_t now, std::mt19937_64& random);

private:
    void freshen(LimitedDay& day, Role& r, int64_t now);
    const LimitedTables& tables_;
    RandomBetween random_;
};

struct WelfareOptions {
    bool limitedPurchase = false;         // push the list once a market day after the initial data
    RandomBetween random;                 // unset: drawn from the server's seed
    const GiftCodes* giftCodes = nullptr; // nullptr: the shipped ones
};

class WelfareRoutes {
public:
    WelfareRoutes(DevServer& server, LoginGame& login, WelfareOptions options = {});
    WelfareRoutes(const WelfareRoutes&) = delete;
    WelfareRoutes& operator=(const WelfareRoutes&) = delete;
    LimitedMarket& market() { return market_; }

private:
    void install(DevServer& server);
    void hints(const std::string& user, std::array<int64_t, 19>& flags);
    // Pushes the day's list to the connection unless the role had it this market day.
    void pushListOnce(uint64_t connection, const std::string& user);
    // Runs `decide` on a copy of the role, which the role takes only when the request stands; the
    // outcome's messages go out either way.
    void act(Session& s, const char* what, const std::function<ShopOutcome(Role&)>& decide);

    DevServer& server_;
    LoginGame& login_;
    WelfareOptions options_;
    std::mt19937_64 random_;
    std::mutex mutex_;
    LimitedMarket market_;
    // Roles whose initial data ended with the list not yet pushed: the connection, until the game
    // world's first hint request (a list that came before the game world had nothing to open).
    std::map<std::string, uint64_t> listWaiting_;
};

} // namespace devserver
