#pragma once
// The seven detail panels of the older hero screen, one per hero tab: info ("武将列表"), level-up
// ("武将升级"), awakening ("武将觉醒"), profession ("职业强化"), skill ("武将技能"), rebirth
// ("武将重生") and split ("武将碎化"). The owned-hero list makes a new panel whenever its tab or
// its viewed hero changes and hands it the hero's GUID (`updateDisplay`); the panel keeps the GUID
// and looks the record up at each redraw, so a hero the manager has let go is never read.
//
// Every panel but the info panel listens to its one hero-manager event and answers it with
// ("heros_ctrl", "upgrade") and nothing else: the list then reloads and calls `updateDisplay`
// again with the panel's own GUID. Buttons let touches pass to the scroll view under them, show
// their pressed frame while held and act only on a tap (globalTouchEvent); they send without any
// check, the server decides. A panel whose hero has gone keeps what it shows and logs; the split
// panel hides itself instead.
#include <memory>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class hero;

// The seven panels as data: tab, class, layout, the hero-manager event it answers ("" none).
struct HeroPanelKind {
    const char* tab;
    const char* className;
    const char* layout;
    const char* modelEvent;
};
inline constexpr HeroPanelKind kHeroPanels[] = {
    {"武将列表", "heros_info_view", "ui_instance/heros/hero_info/hero_info_view", ""},
    {"武将升级", "heros_upgrade_view", "ui_instance/heros/hero_info/hero_upgrade_view", "shengji"},
    {"武将觉醒", "heros_juexing_view", "ui_instance/heros/hero_info/hero_juexing_view", "juexing"},
    {"职业强化", "heros_zhiye_view", "ui_instance/heros/hero_info/hero_zhiye_view", "zhiye"},
    {"武将技能", "heros_skill_view", "ui_instance/heros/hero_info/hero_skill_view", "skill"},
    {"武将重生", "heros_chongsheng_view", "ui_instance/heros/hero_info/hero_chongsheng_view", "chongsheng"},
    {"武将碎化", "heros_fenjie_view", "ui_instance/heros/hero_info/hero_fenjie_view", "suihua"},
};
// The kind of a tab; null for another name.
const HeroPanelKind* heroPanelKind(const std::string& tab);

class hero_panel : public ViewBase {
public:
    explicit hero_panel(const HeroPanelKind& kind);
    std::string_view typeName() const override { return "hero_panel"; }

    // Draws the hero of `guid`; "" changes nothing. A GUID the manager does not hold keeps what
    // is shown (logged).
    void updateDisplay(const std::string& guid);
    const std::string& heroGuid() const { return guid_; }
    const HeroPanelKind& kind() const { return kind_; }
    // The root "main_node": its size is the panel's scroll height.
    engine::Node* mainNode() const;
    // A node by its path of direct children under "main_node" ("ctrl_layout/jingyan1"); null logged.
    engine::Node* at(std::string_view path) const;
    bool hasListeners() const { return kind_.modelEvent[0] != 0; }
    void _removeAllGlobalEventListeners() { listeners_.removeAll(); }
    const GlobalEventListenerMap& listeners() const { return listeners_.map(); }

protected:
    // Fills every field from the record; `h` is held.
    virtual void fill(const hero& h) = 0;
    // The hero of the GUID is gone: the split panel hides itself, the others keep their fields.
    virtual void gone();
    // A pass-through tap button under "main_node" with its pressed and normal frames.
    void bindButton(std::string_view path, const char* pressed, const char* normal, std::function<void()> tap);
    // The before column "attr_layout/befor" from the record's totals.
    void drawBefore(const hero& h);
    void drawColumn(std::string_view column, const std::string& name, int level, int atk, int hp, int pdef, int mdef);
    void setAt(std::string_view path, const std::string& value);
    // The record of the panel's GUID, null (logged) when the manager has let it go.
    hero* current(const char* what) const;

    const HeroPanelKind& kind_;
    std::string guid_;
    mainpage::OwnedListeners listeners_;
};

class heros_info_view : public hero_panel {
public:
    heros_info_view();
    // The toggle between the attribute page and the biography.
    void toggle();

protected:
    void fill(const hero& h) override;
};

class heros_upgrade_view : public hero_panel {
public:
    heros_upgrade_view();
    // min(the template's lvLimit, the player's level).
    static int reachableCap(const hero& h);

protected:
    void fill(const hero& h) override;
};

class heros_skill_view : public hero_panel {
public:
    heros_skill_view();

protected:
    void fill(const hero& h) override;
};

class heros_juexing_view : public hero_panel {
public:
    heros_juexing_view();

protected:
    void fill(const hero& h) override;
};

class heros_zhiye_view : public hero_panel {
public:
    heros_zhiye_view();

protected:
    void fill(const hero& h) override;
};

class heros_chongsheng_view : public hero_panel {
public:
    heros_chongsheng_view();

protected:
    void fill(const hero& h) override;
};

class heros_fenjie_view : public hero_panel {
public:
    heros_fenjie_view();

protected:
    void fill(const hero& h) override;
    void gone() override;
};

// The panel of a hero tab; null for another name.
std::shared_ptr<hero_panel> makeHeroPanel(const std::string& tab);

} // namespace app
