#pragma once
// The older campaign map (`zhanyiSystem`): a map of campaigns laid out by a TMX tile map (a city
// per object of its group "item", the object's type the campaign's key), the current campaign
// under an animated marker; a campaign city opens the campaign's level map (a city per object of
// its group "object", in the campaign's level order), a level city its operation panel, whose
// challenge notes the campaign and level on the battle model and sends MSG_C2MS_INSTANCING_BEGIN.
// The campaign result (app/models/ZhanyiResult.h) fires "challenge_result", which redraws the
// chosen level city, then the campaign city.
//
// The system registers only what its registration list names (`addExecuteEvent`, then
// `register_event`); the constructor names nothing, so the game world's system hears nothing.
// Progress lives on the instance table's rows. The challenge starts no battle-resource loading:
// that loader works from a parsed battle record, which a challenge does not have (logged).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/gameWorld/zhanyi/zhanyi_views.h"

namespace app {

class zhanyiSystem {
public:
    struct Entry {
        std::string module, event;
        int priority = 1;
    };
    using Handler = void (zhanyiSystem::*)(const Value&);

    zhanyiSystem();
    ~zhanyiSystem();
    zhanyiSystem(const zhanyiSystem&) = delete;
    zhanyiSystem& operator=(const zhanyiSystem&) = delete;

    // Each entry in turn to the front of the registration list.
    void addExecuteEvent(const std::vector<Entry>& entries);
    // A listener for every entry of the list whose key ("module_event") the table holds.
    void register_event();
    void remove_event();
    // The table of handlers by key.
    static const std::map<std::string, Handler>& handlers();

    void event_create(const Value& payload);
    void event_choose_zhanyi(const Value& payload);
    void event_choose_zhanyilevel(const Value& payload);
    void event_challenge(const Value& payload);
    void event_challenge_result(const Value& payload);
    void event_exit(const Value& payload);

    std::shared_ptr<UI_zhanyi_item> CreateZhanyiItem(GroupDataRow& record);
    std::shared_ptr<UI_zhanyilevel_item> CreateZhanyiLevelItem(LevelDataRow& record);
    void CreateZhanyiScheduleMark();

    int currentIndex() const { return currentIndex_; }
    UI_zhanyi* map() const { return map_.get(); }
    UI_zhanyilevel* levelMap() const { return levelMap_.get(); }
    UI_zhanyilevel_operation* panel() const { return panel_.get(); }
    const std::map<int, std::shared_ptr<UI_zhanyi_item>>& campaignViews() const { return campaigns_; }
    const std::map<int, std::shared_ptr<UI_zhanyilevel_item>>& levelViews() const { return levels_; }
    engine::Node* marker() const { return marker_.get(); }
    const std::vector<Entry>& registrations() const { return registration_; }
    size_t listening() const { return listeners_.size(); }

private:
    int currentIndex_ = 0;
    std::map<int, std::shared_ptr<UI_zhanyi_item>> campaigns_;
    std::map<int, std::shared_ptr<UI_zhanyilevel_item>> levels_;
    GroupDataRow* chosenCampaign_ = nullptr;
    std::shared_ptr<UI_zhanyi_item> chosenCampaignView_;
    std::shared_ptr<UI_zhanyilevel_item> chosenLevelView_;
    LevelDataRow* chosenLevel_ = nullptr;
    std::shared_ptr<UI_zhanyi> map_;
    std::shared_ptr<UI_zhanyilevel> levelMap_;
    std::shared_ptr<UI_zhanyilevel_operation> panel_;
    engine::NodePtr marker_;
    std::vector<Entry> registration_;
    std::vector<engine::ListenerId> listeners_;
};

} // namespace app
