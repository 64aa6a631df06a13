// Reply handlers: the interaction notices, the leaderboard reply and the sign-in table pushed at
// login. Each decodes its whole message first (a count beyond the message refuses it), so a bad
// one changes nothing.
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/catalogues.h"
#include "app/public/qiandaoConfig.h"
#include "engine/base/Log.h"

namespace app {
namespace {

model_notifyManager& notices() {
    return MAIN_PLAYER().notifyManager;
}

void onInteractInit(CRecvMsg&, const msgwire::MS2C_InteractInit& reply) {
    model_notifyManager& n = notices();
    // The message carries the full list, so the old notices go first; without this a second init
    // would show them twice.
    n.clear();
    for (const msgwire::InteractNotice& x : reply.notices)
        n.add(x.time, x.type_, x.des, x.target);
}

void onInteractAdd(CRecvMsg& m, const msgwire::InteractNotice& x) {
    notices().add(x.time, x.type_, x.des, x.target);
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"mode", Value(x.type_)}}));
}

void onInteractDel(CRecvMsg& m, const msgwire::IntRequest& position) {
    // A position that matches no notice only logs a warning; the event below still goes out, so
    // listeners hear of every decoded delete.
    if (!notices().removeAt(position.value))
        engine::logWarn(kNetLogTag, msgName(m.GetType()), ": no notice at position ", position.value, " of ",
                        notices().data.size());
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

void onRank(CRecvMsg& m, const msgwire::MS2C_RankRe& reply) {
    model_RankingManager& boards = MAIN_PLAYER().rankManager;
    // Checked before any page is created, so an unknown type leaves the cached boards as they were
    // and sends no event.
    if (!model_RankingManager::isRankingType(reply.type)) {
        engine::logWarn(kNetLogTag, msgName(m.GetType()), ": leaderboard type ", reply.type,
                        " is none of the three; not cached");
        return;
    }
    // Page 1 is made before the loop, so a reply with no entries still caches an empty first page
    // and reports 1 as the last page.
    std::shared_ptr<ranking> page = boards.CreateRanking(reply.type, 1);
    boards.addData(page);
    int64_t last = 1;
    const int64_t n = int64_t(reply.entries.size());
    // i is the rank, counted from 1, hence the i - 1 for the entry; the server's order alone
    // decides the ranking.
    for (int64_t i = 1; i <= n; ++i) {
        const msgwire::RankEntry& e = reply.entries[size_t(i - 1)];
        rankingRecord r;
        r.rankType = reply.type;
        r.Ranking = i;
        r.roleName = e.name;
        r.roleGrade = e.level;
        r.roleVIPGrade = e.vip;
        r.rolePowerValue = e.power;
        r.roleGold = e.gold;
        page->addData(&r);
        // A full page opens the next one only while entries remain, so no empty page trails. If a
        // page held 10, 20 entries would open page 2 at i = 10 and nothing at i = 20, leaving last
        // at 2; a 21st entry would open page 3.
        if (i % ranking::kPageSize == 0 && i < n) {
            last = i / ranking::kPageSize + 1;
            page = boards.CreateRanking(reply.type, last);
            boards.addData(page);
        }
    }
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::list({Value(reply.type), Value(last)}));
}

void onQiandaoConfig(CRecvMsg&, const msgwire::MS2C_QiandaoConfig& reply) {
    std::vector<QiandaoDay> days;
    days.reserve(reply.days.size());
    // Only the reward fields are kept, so a day is known by its place in the list and the reply's
    // order must be preserved.
    for (const msgwire::QiandaoEntry& d : reply.days)
        days.push_back({RewardEntry{d.obj_type, d.obj_id, d.obj_lv, d.obj_num}});
    setQiandaoRewardCfg(std::move(days));
}

} // namespace

void MSG_MS2C_NOTIFY_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_INTERACT_INIT, decodedHandler<msgwire::MS2C_InteractInit>(onInteractInit));
    logic.registerHandler(MSG_MS2C_INTERACT_ADD, decodedHandler<msgwire::InteractNotice>(onInteractAdd));
    logic.registerHandler(MSG_MS2C_INTERACT_DEL, decodedHandler<msgwire::IntRequest>(onInteractDel));
    logic.registerHandler(MSG_MS2C_RANK_RE, decodedHandler<msgwire::MS2C_RankRe>(onRank));
    logic.registerHandler(MSG_MS2C_QIANDAO_CONFIG, decodedHandler<msgwire::MS2C_QiandaoConfig>(onQiandaoConfig));
}

} // namespace app
