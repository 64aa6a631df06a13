#pragma once
// The older hero screen (`UI_Hero`): a tab bar of ten targets over one content area at a time (the
// owned-hero list with the detail panel of the first seven targets, the fragment list, the recruit
// tab, the atlas) and the yuanbao, silver, experience-pool and hero-soul amounts, each redrawn from
// the base attributes when its change event comes. It sits in the older screens' frame; its two
// sheets "ui_image/heros/heros" and "ui_image/heros/buttons/buttons" are released after the
// pop-back of the exit.
//
// `switchDisplay(target, guid)`: the shown target changes nothing; otherwise ("heros_ctrl",
// "disableAll") hides every area first. A hero target with a GUID also moves the bar's highlight
// to its own entry; a name outside the ten shows no area.
#include <memory>
#include <string>

#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app {

class heros_conventional_view;
class heros_fragments_view;
class heros_atlas;
class heros_zhaomu_view;

inline constexpr const char* kHeroLayout = "ui_instance/heros/heros_main_layer";

enum class HeroArea { None, Owned, Fragments, Recruit, Atlas };
struct HeroTarget {
    const char* name;
    int entry;
    HeroArea area;
};
// The ten targets in the bar's entry order.
inline constexpr HeroTarget kHeroTargets[] = {
    {"武将列表", 1, HeroArea::Owned},  {"武将升级", 2, HeroArea::Owned},     {"武将觉醒", 3, HeroArea::Owned},
    {"职业强化", 4, HeroArea::Owned},  {"武将技能", 5, HeroArea::Owned},     {"武将重生", 6, HeroArea::Owned},
    {"武将碎化", 7, HeroArea::Owned},  {"碎片列表", 8, HeroArea::Fragments}, {"武将招募", 9, HeroArea::Recruit},
    {"武将图鉴", 10, HeroArea::Atlas},
};
const HeroTarget* heroTarget(const std::string& name);

class UI_Hero : public legacy::LegacyFrame {
public:
    UI_Hero();
    ~UI_Hero() override;
    std::string_view typeName() const override { return "UI_Hero"; }

    void switchDisplay(const std::string& target, const std::string& guid = "");
    void drawAmounts();

    const std::string& target() const { return target_; }
    legacy::heros_navigation_node* bar() const { return bar_.get(); }
    heros_conventional_view* conventional() const { return list_.get(); }
    heros_fragments_view* fragments() const { return fragments_.get(); }
    heros_atlas* atlas() const { return atlas_.get(); }
    heros_zhaomu_view* zhaomu() const { return zhaomu_.get(); }

protected:
    // A tab tap: the target of that entry, without a GUID.
    void showTab(int index) override;

private:
    void setAmount(const char* node, int64_t value);

    std::string target_;
    std::unique_ptr<legacy::heros_navigation_node> bar_;
    std::unique_ptr<heros_conventional_view> list_;
    std::unique_ptr<heros_atlas> atlas_;
    std::unique_ptr<heros_fragments_view> fragments_;
    std::unique_ptr<heros_zhaomu_view> zhaomu_;
};

} // namespace app
