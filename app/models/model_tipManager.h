#pragma once
// The tip (red-dot) manager: for each tip id 1 when something awaits the player, else 0. Five ids
// are set by the client's own models, nineteen by the game server's hint reply (and cleared by the
// screens that show what they point to). Every change fires ("model_tipManager", "tipStateChange")
// without payload, delivered before the call returns; markers re-read their flags then.
//
// Created with the game model before any login and kept for the process: a logout or a second
// login resets nothing, the next hint reply overwrites the server's nineteen.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/commonLib/Value.h"

namespace app {

class model_tipManager {
public:
    static constexpr const char* kModule = "model_tipManager";
    static constexpr const char* kChangeEvent = "tipStateChange";

    // Every id the table starts with: first the five that the client sets ("wj_hc" and "bb_full" by
    // nobody yet), then the nineteen of the hint reply.
    static constexpr size_t kClientTipCount = 5;
    static constexpr std::array<std::string_view, 24> kTipIds = {
        "wj_hc",     "zb_gh",     "zx_open",        "bb_full", "sq_hc",        "qy_tsym",
        "qy_fc",     "rl_sxcs",   "gy_wyb",         "jt_jgcs", "jt_sq",        "sd_mf_wj_zm",
        "jjc_csym",  "gtzt_jllq", "gtzt_boss_jgcs", "hd_cs",   "hd_worldBoss", "hd_qd",
        "fl_vip_lb", "fl_yk",     "fl_bj",          "rw_wc",   "hy_sq",        "yj_noReadMail",
    };

    // All 24 ids at 0.
    model_tipManager();

    // msgData.tipsInfo maps tip ids to states: every id the table holds takes its state, other ids
    // are ignored; then the change event fires once. An entry whose state is not 0 or 1 is
    // dropped alone with a log line (that tip keeps its state). No tipsInfo table at all refuses
    // the whole update with a log line: nothing is stored, nothing fires.
    void updateTipsWithServerMsg(const Value& msgData);
    // Stores the state (an id outside the table is added) and fires the change event, also when
    // the state did not change; a screen passes an id of its own to make every marker redraw.
    void setTipState(const std::string& tipId, int state);
    // Stores the state without the change event: markers show it at the next change. For the
    // models that raise a flag in passing (the artifact-merge check of a fragment gain).
    void writeTipState(const std::string& tipId, int state);
    // The state; nothing for an id the table does not hold.
    std::optional<int> getTipState(std::string_view tipId) const;

    const std::map<std::string, int, std::less<>>& tips() const { return _tipMap; }

private:
    std::map<std::string, int, std::less<>> _tipMap;
};

} // namespace app
