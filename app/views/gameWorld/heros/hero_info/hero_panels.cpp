/*
 * Fills the text fields of a hero's detail panel from its record and turns button taps into server
 * requests. The base constructor loads the layout and, where the panel has an event, registers its
 * listener; a subclass constructor only binds buttons, so nothing of a hero shows until
 * `updateDisplay` stores the GUID and calls the subclass's `fill`. A tap looks the record up again
 * through `current` and sends, leaving the fields alone. The redraw comes round later: the
 * manager's event is passed on as "upgrade", and the list that owns the panel calls
 * `updateDisplay` again.
 */
#include "app/views/gameWorld/heros/hero_info/hero_panels.h"

#include <algorithm>
#include <sstream>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/LegacyHeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "app/views/gameWorld/heros/heros_common.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

namespace app {

namespace mw = msgwire;
using herosui::heroName;

namespace {
constexpr const char* kButtons = "ui_image/heros/buttons/";

std::string frameOf(const char* stem) {
    return std::string(kButtons) + stem + ".png";
}

// Serves the requests whose whole body is the GUID: skill, awakening, profession and rebirth.
// Level-up and split have message structs of their own.
void sendGuid(MsgId id, const std::string& guid) {
    mw::sendRequest(id, mw::C2MS_HeroGuid{guid});
}
} // namespace

// The result points into the constant table, so it stays valid for the whole run and a panel can
// hold its row by reference.
const HeroPanelKind* heroPanelKind(const std::string& tab) {
    for (const HeroPanelKind& k : kHeroPanels)
        if (tab == k.tab)
            return &k;
    return nullptr;
}

// ---------------------------------------------------------------- the contract

hero_panel::hero_panel(const HeroPanelKind& kind) : ViewBase(kind.className, kind.layout), kind_(kind) {
    // The flag is set on one node at a time, so both the layout's root and "main_node" need it for
    // a fade to get down to the fields.
    herosui::cascade(getResourceNode());
    herosui::cascade(mainNode());
    if (hasListeners()) {
        // The handler captures nothing and only passes the event on. The panel does not redraw
        // itself here, because the list has to reload its rows as well.
        listeners_.set(createGlobalEventListenerWithConfig(
            {mainpage::on(kHeroManagerModule, kind_.modelEvent,
                          [](engine::EventCustom&) { dispatchGlobaleEvent(herosui::kModule, "upgrade", Value()); })}));
        listeners_.removeOnExit(this);
    }
}

engine::Node* hero_panel::mainNode() const {
    return base::need(getResourceNode(), "main_node", getViewName());
}

// Walks one child per path segment. For "ctrl_layout/jingyan1" the first slash is at 11, so
// "ctrl_layout" is looked up and `start` becomes 12; the next search finds no slash, "jingyan1" is
// looked up and the loop ends. A missing child makes `n` null, which stops the walk and is
// returned, so callers that use the node directly must test it.
engine::Node* hero_panel::at(std::string_view path) const {
    engine::Node* n = mainNode();
    size_t start = 0;
    while (n && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        n = base::needChild(n, name, getViewName());
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return n;
}

void hero_panel::setAt(std::string_view path, const std::string& value) {
    base::setText(at(path), value);
}

// An empty GUID gives null without a log line, since no hero was ever chosen. `what` only names
// the attempted action in the log.
hero* hero_panel::current(const char* what) const {
    hero* h = herosui::held(guid_);
    if (!h && !guid_.empty())
        engine::logInfo(herosui::kTag, getViewName(), ": ", what, " for the hero ", guid_,
                        ", which the hero manager no longer holds");
    return h;
}

void hero_panel::updateDisplay(const std::string& guid) {
    if (guid.empty())
        return;
    // Stored before the lookup, so `gone` can name the missing hero and later taps refer to this
    // GUID even when no record was found.
    guid_ = guid;
    if (const hero* h = herosui::held(guid))
        fill(*h);
    else
        gone();
}

void hero_panel::gone() {
    engine::logInfo(herosui::kTag, getViewName(), ": the hero ", guid_,
                    " has left the hero manager; the panel keeps what it shows");
}

// Splits at the last slash: "ctrl_layout/button_upgrade1" binds the child "button_upgrade1" of
// "ctrl_layout", while a path without a slash binds a direct child of "main_node". The pressed
// frame comes before the normal one, both as bare stems that `frameOf` completes.
void hero_panel::bindButton(std::string_view path, const char* pressed, const char* normal, std::function<void()> tap) {
    const size_t slash = path.rfind('/');
    engine::Node* parent = slash == std::string_view::npos ? mainNode() : at(path.substr(0, slash));
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    legacy::bindTapButton(parent, name, getViewName(), frameOf(pressed), frameOf(normal), std::move(tap));
}

void hero_panel::drawColumn(std::string_view column, const std::string& name, int level, int atk, int hp, int pdef,
                            int mdef) {
    // `column` is a node name of the layout and must keep its spelling there, "befor" included.
    // Both columns have the same six children, so one routine serves both.
    const std::string c = "attr_layout/" + std::string(column) + "/";
    setAt(c + "name", name);
    setAt(c + "level", std::to_string(level));
    setAt(c + "atk", std::to_string(atk));
    setAt(c + "hp", std::to_string(hp));
    setAt(c + "wufang", std::to_string(pdef));
    setAt(c + "fafang", std::to_string(mdef));
}

// A record without a current level counts as level 1, the same fallback the `fill` methods use, so
// the two columns start from the same level.
void hero_panel::drawBefore(const hero& h) {
    drawColumn("befor", heroName(h.id), h.curLv.value_or(1), h.getAttackTotal(), h.getHPTotal(), h.getWuFangTotal(),
               h.getMoFangTotal());
}

// ---------------------------------------------------------------- info

heros_info_view::heros_info_view() : hero_panel(kHeroPanels[0]) {
    auto* button = base::needAs<engine::ui::Button>(at("attr_layout"), "button", getViewName());
    if (button)
        legacy::bindPassThroughTap(button, [this] { toggle(); });
}

void heros_info_view::toggle() {
    engine::Node* bio = at("attr_layout/descrip_node");
    engine::Node* attrs = at("attr_layout/attr_node");
    auto* button = dynamic_cast<engine::ui::Button*>(at("attr_layout/button"));
    // All three nodes are found before any is changed, so a missing one leaves the page as it was
    // instead of half switched.
    if (!bio || !attrs || !button)
        return;
    // The biography's visibility is the only state of the toggle. With it hidden, `bioShown` is
    // false: the biography appears, the attributes hide and the button takes
    // "heros_view_button_1". `fill` never touches visibility, so a redraw keeps the chosen page.
    const bool bioShown = bio->isVisible();
    bio->setVisible(!bioShown);
    attrs->setVisible(bioShown);
    button->loadTextureNormal(frameOf(bioShown ? "heros_view_button_0" : "heros_view_button_1"),
                              engine::TextureResType::PLIST);
}

void heros_info_view::fill(const hero& h) {
    setAt("name", heroName(h.id));
    const std::string a = "attr_layout/attr_node/";
    setAt(a + "lv/count", std::to_string(h.curLv.value_or(1)));
    setAt(a + "skill/count", std::to_string(h.getSkillLv()));
    setAt(a + "att/count", std::to_string(h.getAttackTotal()));
    setAt(a + "hp/count", std::to_string(h.getHPTotal()));
    setAt(a + "wufang/count", std::to_string(h.getWuFangTotal()));
    setAt(a + "fafang/count", std::to_string(h.getMoFangTotal()));
    setAt(a + "baoji/count", herosui::percent(h.getBaoJi()));
    setAt(a + "mingzhong/count", herosui::percent(h.getMingZhong()));
    setAt(a + "baoshang/count", herosui::percent(h.getBaoShang()));
    setAt(a + "shanbi/count", herosui::percent(h.getShanBi()));
}

// ---------------------------------------------------------------- level-up

heros_upgrade_view::heros_upgrade_view() : hero_panel(kHeroPanels[1]) {
    bindButton("ctrl_layout/button_upgrade1", "wujiang29", "wujiang27", [this] {
        if (const hero* h = current("a level-up"))
            mw::sendRequest(MSG_C2MS_SEND_HERO_LEVELUP, mw::C2MS_HeroLevelUp{h->guid, 1});
    });
    bindButton("ctrl_layout/button_upgrade10", "wujiang029", "wujiang28", [this] {
        // The cap is worked out at the tap from the record and the player's level at that moment,
        // not taken from what the last `fill` drew.
        if (const hero* h = current("a level-up to the cap"))
            mw::sendRequest(MSG_C2MS_SEND_HERO_LEVELUP, mw::C2MS_HeroLevelUp{h->guid, reachableCap(*h)});
    });
}

// A template limit of 60 and a player at level 45 give 45. A hero without `fixProperty` has limit
// 0, which is then the smaller value.
int heros_upgrade_view::reachableCap(const hero& h) {
    const int64_t limit = h.fixProperty ? h.fixProperty->lvLimit : 0;
    return int(std::min(limit, MAIN_PLAYER().getBaseAttr().getLv()));
}

void heros_upgrade_view::fill(const hero& h) {
    const int level = h.curLv.value_or(1);
    const int cap = reachableCap(h);
    setAt("name", heroName(h.id));
    // Experience still missing for one level: a need of 500 with 120 already held leaves 380. A
    // level without a table row counts as a need of 0. The 64-bit type keeps the price products
    // below from overflowing an int.
    const int64_t toNext = int64_t(cardLvUpNeedExpConfig_LvUpNeedExp(level).value_or(0)) - h.Exp;
    // The same for the way to the cap, from the running totals: 9000 at the cap less 4000 at this
    // level less 120 held leaves 4880.
    const int64_t toCap = int64_t(cardLvDownExpConfig_zongExp(cap).value_or(0)) -
                          int64_t(cardLvDownExpConfig_zongExp(level).value_or(0)) - h.Exp;
    setAt("ctrl_layout/jingyan1", std::to_string(toNext));
    // The price is the missing experience multiplied by `EXP_PER_GOLD`, not divided by it.
    setAt("ctrl_layout/yinliang1", std::to_string(toNext * EXP_PER_GOLD));
    setAt("ctrl_layout/jingyan10", std::to_string(toCap));
    setAt("ctrl_layout/yinliang10", std::to_string(toCap * EXP_PER_GOLD));
    drawBefore(h);
    // Both columns on the before column's basis (the totals with the profession strength): the
    // after column adds what one more level adds to the formula, so a hero never falls by rising.
    const int next = level + 1;
    // Only the difference between the two levels is taken from the formula. If it gives 100 now
    // and 108 at the next level, a total of 130 is previewed as 138.
    auto gain = [&](int (*formula)(int, int)) { return formula(h.id, next) - formula(h.id, level); };
    drawColumn("after", heroName(h.id), next, h.getAttackTotal() + gain(heroConfig_computeAttack),
               h.getHPTotal() + gain(heroConfig_computeHP), h.getWuFangTotal() + gain(heroConfig_computePDef),
               h.getMoFangTotal() + gain(heroConfig_computeMDef));
    // The column is filled in any case and then hidden once the template's limit is reached. The
    // player's own level does not count here, although it does in `reachableCap`.
    base::setVisible(at("attr_layout/after"), h.fixProperty && h.fixProperty->lvLimit > level);
}

// ---------------------------------------------------------------- skill

heros_skill_view::heros_skill_view() : hero_panel(kHeroPanels[4]) {
    bindButton("ctrl_layout/button_upgrade", "wujiang033", "wujiang035", [this] {
        if (const hero* h = current("a skill level-up"))
            sendGuid(MSG_C2MS_HERO_UPGRADE_SKILL, h->guid);
    });
}

void heros_skill_view::fill(const hero& h) {
    setAt("name", heroName(h.id));
    // The node named "power" shows the skill level.
    setAt("ctrl_layout/power", std::to_string(h.getSkillLv()));
}

// ---------------------------------------------------------------- awakening

heros_juexing_view::heros_juexing_view() : hero_panel(kHeroPanels[2]) {
    bindButton("ctrl_layout/button_juexing", "wujiang031", "wujiang032", [this] {
        if (const hero* h = current("an awakening"))
            sendGuid(MSG_C2MS_SEND_HERO_EVOLUTION, h->guid);
    });
}

void heros_juexing_view::fill(const hero& h) {
    const HeroRow* row = GetHeroTemplate(h.id);
    // A target id of 0 means the hero has no awakened form, and a missing table row is treated
    // alike. So `canWake` also proves that `row` is not null, which the price lines below rely on.
    const int into = row ? row->wake_des_id : 0;
    const bool canWake = into != 0;
    const int level = h.curLv.value_or(1);
    setAt("name", heroName(h.id));
    // The step comes from the thousands digit of the template id: for 12345, 12345 / 1000 is 12,
    // its last digit is 2, and the text reads "觉醒+3需要:".
    setAt("ctrl_layout/descrip", "觉醒+" + std::to_string((h.id / 1000) % 10 + 1) + "需要:");
    setAt("ctrl_layout/yinliang", std::to_string(canWake ? row->wake_gold : 0));
    setAt("ctrl_layout/jianghun", std::to_string(canWake ? row->wake_JH : 0));
    drawBefore(h);
    // As the level-up preview: the after column on the before column's basis (the totals), with
    // what the awakened template's formula adds at this level over the hero's own.
    if (canWake) {
        // Here the level stays and the template changes. With 200 from the hero's own formula and
        // 260 from the awakened one, a total of 230 is previewed as 290.
        auto gain = [&](int (*formula)(int, int)) { return formula(into, level) - formula(h.id, level); };
        drawColumn("after", heroName(into), level, h.getAttackTotal() + gain(heroConfig_computeAttack),
                   h.getHPTotal() + gain(heroConfig_computeHP), h.getWuFangTotal() + gain(heroConfig_computePDef),
                   h.getMoFangTotal() + gain(heroConfig_computeMDef));
    }
    // Without an awakened form the column was not redrawn and may still hold older text, so it has
    // to be hidden.
    base::setVisible(at("attr_layout/after"), canWake);
}

// ---------------------------------------------------------------- profession

heros_zhiye_view::heros_zhiye_view() : hero_panel(kHeroPanels[3]) {
    bindButton("ctrl_layout/button_zhiye", "button_qianghua_1", "button_qianghua_0", [this] {
        if (const hero* h = current("a profession strengthening"))
            sendGuid(MSG_C2MS_HERO_OCCU_UPGRADE, h->guid);
    });
}

void heros_zhiye_view::fill(const hero& h) {
    const OccuRow* occu = GetOccuCfg(h.getProfessionType());
    // `upgrade` is indexed by strength level with an entry for level 0, so 11 entries mean a top
    // level of 10. A missing or empty configuration gives 0.
    const int top = occu && !occu->upgrade.empty() ? int(occu->upgrade.size()) - 1 : 0;
    const int level = h.curLv.value_or(1);
    setAt("name", heroName(h.id));
    setAt("ctrl_layout/lv", std::to_string(h.occupatpower) + "/" + std::to_string(top));
    drawBefore(h);
    drawColumn("after", heroName(h.id), level, h.getAttackTotalWithNextOccupatpower(),
               h.getHPTotalWithNextOccupatpower(), h.getWuFangTotalWithNextOccupatpower(),
               h.getMoFangTotalWithNextOccupatpower());
    engine::Node* goods = at("ctrl_layout/goods_node");
    const int next = h.occupatpower + 1;
    // This return also guards the index below: at 10 of 10 `next` is 11, past the last row. The
    // icon is cleared with the price, or the item of an earlier redraw would stay in the holder.
    if (!occu || next > top) {
        // At the top level there is no next row: the price fields stay empty.
        setAt("ctrl_layout/yinliang", "");
        setAt("ctrl_layout/count", "");
        if (goods)
            goods->removeAllChildren();
        return;
    }
    const OccuUpgrade& row = occu->upgrade[size_t(next)];
    setAt("ctrl_layout/yinliang", std::to_string(row.gold));
    if (goods) {
        bag::putIcon(goods, UIManager::CreateDropOutFrame("道具", row.item_id));
        // `putIcon` has just put a new icon in, so its position and fade flag must be set again on
        // every redraw.
        for (const engine::NodePtr& child : goods->getChildren()) {
            child->setPosition({40, 40});
            child->setCascadeOpacityEnabled(true);
        }
    }
    // Shows needed before held: 5 required with 12 in the bag reads "5/12".
    setAt("ctrl_layout/count",
          std::to_string(row.item_num) + "/" + std::to_string(MAIN_PLAYER().getGoodsManager().getCount(row.item_id)));
}

// ---------------------------------------------------------------- rebirth

heros_chongsheng_view::heros_chongsheng_view() : hero_panel(kHeroPanels[5]) {
    bindButton("ctrl_layout/button_juexing", "wujiang034", "wujiang036", [this] {
        if (const hero* h = current("a rebirth"))
            sendGuid(MSG_C2MS_HERO_REDUCED, h->guid);
    });
}

void heros_chongsheng_view::fill(const hero& h) {
    // The name is the only field this panel takes from the record; there is no before and after
    // preview.
    setAt("name", heroName(h.id));
}

// ---------------------------------------------------------------- split

heros_fenjie_view::heros_fenjie_view() : hero_panel(kHeroPanels[6]) {
    bindButton("attr_layout/button", "heros_fenjie_view_button_1", "heros_fenjie_view_button_0", [this] {
        if (const hero* h = current("a split"))
            mw::sendRequest(MSG_C2MS_PIECE_HERO_SPLIT, mw::C2MS_PieceSplitOne{h->guid});
    });
}

void heros_fenjie_view::gone() {
    // A split hero no longer exists, so its values are taken off the screen instead of being kept
    // as in the base version.
    setVisible(false);
}

void heros_fenjie_view::fill(const hero& h) {
    // Undoes an earlier `gone` when the same panel is handed a hero that is held.
    setVisible(true);
    setAt("name", heroName(h.id));
    setAt("attr_layout/lv/count", std::to_string(h.curLv.value_or(1)));
    setAt("attr_layout/skill/count", std::to_string(h.getSkillLv()));
    // These four are the base values, where the info panel shows totals, so the two panels can
    // show different numbers for one hero.
    setAt("attr_layout/att/count", std::to_string(h.getBaseAttack()));
    setAt("attr_layout/hp/count", std::to_string(h.getBaseHP()));
    setAt("attr_layout/wufang/count", std::to_string(h.getBaseWuFang()));
    setAt("attr_layout/fafang/count", std::to_string(h.getBaseMoFang()));
    setAt("attr_layout/baoji/count", herosui::percent(h.getBaoJi()));
    setAt("attr_layout/mingzhong/count", herosui::percent(h.getMingZhong()));
    setAt("attr_layout/baoshang/count", herosui::percent(h.getBaoShang()));
    setAt("attr_layout/shanbi/count", herosui::percent(h.getShanBi()));
}

// The class is picked by the row's `className`, while each constructor takes its row from
// `kHeroPanels` by a fixed index. The two must agree: moving a row without changing the indexes
// would give a class another panel's layout and event.
std::shared_ptr<hero_panel> makeHeroPanel(const std::string& tab) {
    const HeroPanelKind* k = heroPanelKind(tab);
    if (!k)
        return nullptr;
    const std::string c = k->className;
    if (c == "heros_info_view")
        return std::make_shared<heros_info_view>();
    if (c == "heros_upgrade_view")
        return std::make_shared<heros_upgrade_view>();
    if (c == "heros_skill_view")
        return std::make_shared<heros_skill_view>();
    if (c == "heros_juexing_view")
        return std::make_shared<heros_juexing_view>();
    if (c == "heros_zhiye_view")
        return std::make_shared<heros_zhiye_view>();
    if (c == "heros_chongsheng_view")
        return std::make_shared<heros_chongsheng_view>();
    // Only the split row gets this far. A new row in the table needs its own branch above, or it
    // would end up as a split panel.
    return std::make_shared<heros_fenjie_view>();
}

} // namespace app
