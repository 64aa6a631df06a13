/*
 * Runs the hero screen: a tab bar, four content areas that are all built at construction, and four
 * amounts in the header. Tab taps reach `showTab`, which turns the index into a target name and
 * passes it to `switchDisplay`, the one place where areas are changed. That method hides all areas
 * through a global event and then displays the one the target table names. `target_` holds the
 * last name asked for and makes repeated requests do nothing.
 */
#include "app/views/gameWorld/heros/UI_Hero.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/heros/heros_common.h"
#include "app/views/gameWorld/heros/heros_lists.h"
#include "app/views/gameWorld/heros/heros_zhaomu.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Hero";
} // namespace

// Matches the whole name and returns null for an unknown one. The pointer leads into the constant
// table, so it stays valid and nobody has to free it.
const HeroTarget* heroTarget(const std::string& name) {
    for (const HeroTarget& t : kHeroTargets)
        if (name == t.name)
            return &t;
    return nullptr;
}

UI_Hero::UI_Hero()
    : LegacyFrame(kOwner, kHeroLayout,
                  {{herosui::kHerosRes, legacy::sheetRecord("ui_image/heros/", "heros"), true},
                   {herosui::kButtonsRes, legacy::sheetRecord("ui_image/heros/buttons/", "buttons"), true}}) {
    // Each amount is read from the base attributes, not from the event's payload.
    auto amount = [this](const char* event, const char* node, int64_t model_playerBaseAttr::*field) {
        return mainpage::on("model_playerBaseAttr", event, [this, node, field](engine::EventCustom&) {
            setAmount(node, MAIN_PLAYER().getBaseAttr().*field);
        });
    };
    listen({
        tabTaps(herosui::kModule),
        amount("goldChange", "yinliang_count", &model_playerBaseAttr::_gold),
        amount("yuanBaoChange", "yuanbao_count", &model_playerBaseAttr::_yuanBao),
        amount("jingyanchiChange", "jingyan_count", &model_playerBaseAttr::_jingyanchi),
        amount("jianghunChange", "jianghun_count", &model_playerBaseAttr::_jianghun),
    });
    // The header may be null, in which case the bar is built over no node.
    engine::Node* guide = header();
    bar_ = std::make_unique<legacy::heros_navigation_node>(guide ? base::needChild(guide, "navigation_node", kOwner)
                                                                 : nullptr);
    list_ = std::make_unique<heros_conventional_view>(content("conventional_view"));
    atlas_ = std::make_unique<heros_atlas>(content("atlas_view"));
    fragments_ = std::make_unique<heros_fragments_view>(content("fragments_view"));
    zhaomu_ = std::make_unique<heros_zhaomu_view>(content("zhaomu_view"));
    base::bindButton(guide, "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
    // The listeners fire only on changes, so the starting values have to be drawn once here.
    drawAmounts();
}

UI_Hero::~UI_Hero() = default;

void UI_Hero::setAmount(const char* node, int64_t value) {
    base::setText(part(node), std::to_string(value));
}

void UI_Hero::drawAmounts() {
    const model_playerBaseAttr& a = MAIN_PLAYER().getBaseAttr();
    setAmount("yuanbao_count", a._yuanBao);
    setAmount("yinliang_count", a._gold);
    setAmount("jingyan_count", a._jingyanchi);
    setAmount("jianghun_count", a._jianghun);
}

void UI_Hero::switchDisplay(const std::string& target, const std::string& guid) {
    // The GUID is not compared: asking for the shown target with another hero changes nothing.
    if (target == target_)
        return;
    // Recorded before the lookup and the event, so a nested call with the same name returns at
    // once. An unknown name is recorded too, and the next known target then displays normally.
    target_ = target;
    dispatchGlobaleEvent(herosui::kModule, "disableAll", Value::table());
    const HeroTarget* t = heroTarget(target);
    if (!t) {
        engine::logInfo(herosui::kTag, kOwner, ": no target is named ", target, "; no area is shown");
        return;
    }
    switch (t->area) {
    case HeroArea::Owned:
        // Entry 1 is the plain list, which never moves the highlight and has its GUID dropped
        // below. The other owned-hero targets move the highlight only when a GUID comes with them,
        // which a tab tap never supplies.
        if (t->entry != 1 && !guid.empty() && bar_)
            bar_->updateButton(t->entry);
        list_->display(target, t->entry == 1 ? std::string() : guid);
        break;
    case HeroArea::Fragments:
        fragments_->display();
        break;
    case HeroArea::Recruit:
        zhaomu_->display();
        break;
    case HeroArea::Atlas:
        atlas_->display();
        break;
    case HeroArea::None:
        break;
    }
}

// Indexes count from 1 and follow the table's order, so index 8 reads element 7, the fragment
// list. Reordering the table would change what each tab opens.
void UI_Hero::showTab(int index) {
    if (index < 1 || index > int(std::size(kHeroTargets))) {
        engine::logInfo(herosui::kTag, kOwner, ": a tab tap of index ", index, ", which no entry has; ignored");
        return;
    }
    switchDisplay(kHeroTargets[size_t(index - 1)].name);
}

} // namespace app
