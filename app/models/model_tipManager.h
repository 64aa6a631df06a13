#pragma once
// The tip (red-dot) manager: for each tip id 1 when something awaits the player, else 0. Five ids
// are set by the client's own models, nineteen by the game server's hint reply. Every change
// fires ("model_tipManager", "tipStateChange") without payload; markers re-read their flags.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/commonLib/Value.h"

namespace app {

class model_tipManager {
public:
    // The ids the client sets itself.
    static constexpr std::array<std::string_view, 5> kClientTipIds = {"wj_hc", "zb_gh", "zx_open", "bb_full", "sq_hc"};

    // All 24 ids at 0.
    model_tipManager();

    // msgData.tipsInfo maps tip ids to states: every id the table holds takes its state, other
    // ids are ignored; then the change event fires once.
    void updateTipsWithServerMsg(const Value& msgData);
    // Stores the state (an unknown id is added) and fires the change event, also when nothing
    // changed.
    void setTipState(const std::string& tipId, int state);
    // The state; nothing for an id the table does not hold.
    std::optional<int> getTipState(std::string_view tipId) const;

    const std::map<std::string, int, std::less<>>& tips() const { return _tipMap; }

private:
    std::map<std::string, int, std::less<>> _tipMap;
};

} // namespace app
