/*
 * Works out what the upgrade screen's pages show and writes it into their nodes. The functions in
 * `wujiangup` turn a hero and the config rows into ready texts, colours and ids; the `update...`
 * methods look the hero up by `guid_`, call them where needed and fill the labels, icons and
 * slots. A redraw also stores the id behind each changing material slot (`book_`, `piece_`,
 * `wakeItem_`, `occuItem_`), and the handlers set in `wirePages` read these members at the tap.
 * The upgrade buttons only send a request and leave the page as it is. A hero that is not found
 * leaves the page as drawn.
 */
#include "app/views/gameWorld/wujiangup/wujiangup_pages.h"

#include <functional>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/SkillConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/public/skillLvUpConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/wujiang/wujiang_dialogs.h"
#include "app/views/gameWorld/wujiang/wujiang_pages.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace wujiangup {

// The book follows the current level, not the one aimed at: levels up to 2 take 10001, 3 to 5 take
// 10002, and 6 or more take 10003. Going from 2 to 3 therefore still asks for 10001.
int skillBookOf(int skillLv) {
    return skillLv < 3 ? 10001 : skillLv < 6 ? 10002 : 10003;
}

// Owning exactly the needed amount counts as enough: 5 of 5 gets star colour 2, 4 of 5 gets colour
// 6. A need of 0 is met by owning none.
engine::Color3B amountColour(int64_t owned, int64_t needed) {
    return wujiang::starColour(owned < needed ? 6 : 2);
}

// Active skills fill the slots in order, and the first passive takes the slot right after them,
// but never the first slot. Active {11} with passive {21, 22} gives 11, 21, 0; active {11, 12}
// gives 11, 12, 21; three active skills leave no room for the passive. With no active skill the
// result is 0, 21, 0. A 0 means an empty slot.
std::array<int, 3> upgradeSlots(const std::vector<int>& active, const std::vector<int>& passive) {
    const int firstPassive = passive.empty() ? 0 : passive.front();
    std::array<int, 3> out{};
    out[0] = active.size() >= 1 ? active[0] : 0;
    out[1] = active.size() >= 2 ? active[1] : firstPassive;
    out[2] = active.size() >= 3 ? active[2] : active.size() >= 2 ? firstPassive : 0;
    return out;
}

// `ownedBooks` has to be the count of the book that `skillBookOf` names for this hero's level,
// since the text sets it against that book's need. At level 4 of 10 the level reads "4/10" and the
// cost comes from the row for level 5. At 10 of 10 the cost is "0", the books read "0/0" and their
// colour stays unset, while `book` is still filled.
SkillUpgradeView skillUpgradeOf(const hero& h, int64_t ownedBooks) {
    SkillUpgradeView v;
    const int lv = h.getSkillLv(), top = h.getMaxSkillLv();
    v.book = skillBookOf(lv);
    v.level = std::to_string(lv) + "/" + std::to_string(top);
    // At the highest level the lookup is skipped, so the log line below speaks only of a row that
    // is really absent from the table.
    const SkillLvUpRow* next = lv < top ? skillLvUpConfig_row(lv) : nullptr; // row lv + 1
    if (lv < top && !next)
        engine::logInfo(kTag, "skill level ", lv + 1, " of ", h.getGUID(),
                        " has no level-up row: the page draws it as the highest level");
    if (next) {
        v.cost = std::to_string(next->UseGold);
        v.books = std::to_string(ownedBooks) + "/" + std::to_string(kSkillBooksAsked);
        v.booksColour = amountColour(ownedBooks, kSkillBooksAsked);
    } else {
        v.cost = "0";
        v.books = "0/0";
    }
    const HeroSkillSet& set = h.getSkillSet();
    v.slots = upgradeSlots(set.active, set.passive);
    return v;
}

// Entry L + 1 of the table holds the price of the step from level L. With 4 entries `last` is 3:
// level 2 reads entry 3, and level 3 has no next step. A missing or empty table gives `last` 0, so
// from level 0 on nothing is read out of range.
ProfessionView professionOf(const hero& h, int64_t playerLv) {
    ProfessionView v;
    const int L = h.occupatpower;
    const OccuRow* occu = GetOccuCfg(h.getProfessionType());
    const int last = occu && !occu->upgrade.empty() ? int(occu->upgrade.size()) - 1 : 0;
    const OccuUpgrade* next = L < last ? &occu->upgrade[size_t(L + 1)] : nullptr;
    if (next) {
        v.item = next->item_id;
        const int64_t owned = MAIN_PLAYER().getGoodsManager().getCount(next->item_id);
        v.amount = std::to_string(owned) + "/" + std::to_string(next->item_num);
        v.amountColour = amountColour(owned, next->item_num);
    } else {
        v.amount = "0/0";
    }
    v.level = std::to_string(L) + "/" + std::to_string(playerLv);
    // From level 200 on the cost reads 0 whether or not an entry follows, and nothing is logged.
    // Below 200 a missing entry also reads 0, but leaves a log line.
    if (L >= 200) {
        v.cost = "0";
    } else if (!next) {
        engine::logInfo(kTag, "profession level ", L + 1, " of ", h.getGUID(), " has no row: its cost reads 0");
        v.cost = "0";
    } else {
        v.cost = std::to_string(next->gold);
    }
    return v;
}

} // namespace wujiangup

namespace {

constexpr const char* kOwner = "UI_Wujiangup";

// The skill's icon frame on an image; hidden without a skill row.
void showSkill(engine::Node* image, int skillId) {
    // Id 0 is an empty slot and passes quietly; any other id without a row is logged.
    const SkillRow* skill = skillId ? GetSkill(skillId) : nullptr;
    if (skillId && !skill)
        engine::logInfo(wujiangup::kTag, "skill ", skillId, " has no row: left out");
    base::setVisible(image, skill != nullptr);
    // A skill whose icon has no frame record stays visible with the texture the image already had.
    // A null image, or a node that is no ImageView, fails the cast and gets no texture.
    const ResIDRecord* icon = skill ? ResIDConfig().getConfig_bufframe(skill->icon) : nullptr;
    if (auto* view = dynamic_cast<engine::ui::ImageView*>(image); view && icon && !icon->icon.empty())
        view->loadTexture(icon->icon, engine::TextureResType::PLIST);
}

void sendWithGuid(MsgId id, const std::string& guid) {
    msgwire::sendRequest(id, msgwire::C2MS_HeroGuid{guid});
}

// Id 0 stands for an empty slot, so a tap on it opens nothing.
void previewItem(int id) {
    if (id)
        UIManager::createGoodsDialog(Value::record({{"id", Value(int64_t(id))}, {"isPreview", Value(true)}}));
}

std::string num(int64_t v) {
    return std::to_string(v);
}

} // namespace

// `index` counts from 1 but `kPages` from 0, and the node names follow neither: page 4 is
// `kPages[3]`, "ProjectNode_2". The sixth panel has no page here, so index 6 gives null like any
// other number out of range.
engine::Node* UI_Wujiangup::page(int index) const {
    if (index < 1 || index > 5)
        return nullptr;
    // The page's own panel, a child of the page: its icon slots come before its other parts.
    return base::needChild(part(kPages[index - 1]), "Panel_1", kOwner);
}

// `keep` holds the icon for as long as the slot shows it; assigning it drops the screen's hold on
// the previous one. The slot is then emptied, so redraws do not pile icons up, and anything else
// placed in the slot goes as well. With id 0 the slot ends up empty.
void UI_Wujiangup::putSlotIcon(engine::Node* slot, std::shared_ptr<IconBase>& keep, const char* kind, int id) {
    keep = id ? UIManager::CreateDropOutFrame(kind, id) : nullptr;
    if (slot)
        slot->removeAllChildren();
    wujiang::putIcon(slot, keep);
}

// The handlers capture `this` and read the ids and `guid_` when tapped, not when wired. A redraw
// for another hero therefore changes what a slot opens and which hero a button sends, with no new
// wiring.
void UI_Wujiangup::wirePages() {
    auto tapSlot = [](engine::Node* slot, std::function<void()> fn) {
        wujiang::onTap(slot, [fn = std::move(fn)] {
            AudioManager::playButton();
            fn();
        });
    };
    engine::Node* skill = page(4);
    tapSlot(base::need(skill, "Panel_5", kOwner), [this] { previewItem(book_); });
    base::bindButton(skill, "Button_3", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playSoundByKey("shengjiButton");
        sendWithGuid(MSG_C2MS_HERO_UPGRADE_SKILL, guid_);
    });
    engine::Node* wake = page(2);
    // `piece_` is a hero's template id, not an item id, which is why this slot goes to the atlas
    // dialog and not through `previewItem`.
    tapSlot(base::need(wake, "Panel_5", kOwner), [this] {
        if (piece_)
            UIManager::createAtlasDialog(Value::record({{"id", Value(int64_t(piece_))}}));
    });
    tapSlot(base::need(wake, "Panel_5_0", kOwner), [this] { previewItem(wakeItem_); });
    // This slot's item is the same for every hero, so no member holds it. The id must match the
    // icon that `updatejuexing` puts in the slot.
    tapSlot(base::need(wake, "Panel_5_0_0", kOwner), [] { previewItem(11005); });
    base::bindButton(wake, "Button_3", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playSoundByKey("jinjieButton");
        sendWithGuid(MSG_C2MS_SEND_HERO_EVOLUTION, guid_);
    });
    engine::Node* occu = page(3);
    tapSlot(base::need(occu, "Panel_5", kOwner), [this] { previewItem(occuItem_); });
    base::bindButton(occu, "Button_3", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playSoundByKey("upgradeButton");
        sendWithGuid(MSG_C2MS_HERO_OCCU_UPGRADE, guid_);
    });
}

void UI_Wujiangup::updateskill() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(guid_);
    if (!h)
        return;
    engine::Node* p = page(4);
    // The book is needed before the view is made, because its count is an input. `skillUpgradeOf`
    // derives the same book from the same level, so the icon and the count belong together.
    const int book = wujiangup::skillBookOf(h->getSkillLv());
    const wujiangup::SkillUpgradeView v = wujiangup::skillUpgradeOf(*h, MAIN_PLAYER().getGoodsManager().getCount(book));
    book_ = v.book;
    putSlotIcon(base::need(p, "Panel_5", kOwner), bookIcon_, "道具", v.book);
    base::setText(base::need(p, "Text_34", kOwner), v.cost);
    // The colour is unset when there is no next level, and the text is then written without one.
    if (v.booksColour)
        base::setText(base::need(p, "Text_34_0_1", kOwner), v.books, *v.booksColour);
    else
        base::setText(base::need(p, "Text_34_0_1", kOwner), v.books);
    base::setText(base::need(p, "Text_34_0", kOwner), v.level);
    const std::pair<const char*, const char*> slots[] = {
        {"Image_5", "Text_20"}, {"Image_5_0", "Text_20_0"}, {"Image_5_1", "Text_20_0_0"}};
    // Entry k of `slots` pairs the image and the label for `v.slots[k]`. An empty slot or a skill
    // without a row hides both and blanks the label, so no name stays behind from the hero shown
    // before.
    for (size_t k = 0; k < 3; ++k) {
        const SkillRow* row = v.slots[k] ? GetSkill(v.slots[k]) : nullptr;
        showSkill(base::need(p, slots[k].first, kOwner), v.slots[k]);
        engine::Node* name = base::need(p, slots[k].second, kOwner);
        base::setVisible(name, row != nullptr);
        base::setText(name, row ? row->name : std::string());
    }
}

void UI_Wujiangup::updatejuexing() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(guid_);
    const HeroRow* row = h ? GetHeroTemplate(h->id) : nullptr;
    if (!row)
        return;
    engine::Node* p = page(2);
    // The page's cover, a child of the panel after the icon slots (an equipment icon has a "Panel_2").
    base::setVisible(base::needChild(p, "Panel_2", kOwner), row->wake_item_id == 0);
    // The cover only changes visibility: the page under it is still filled when the hero has no
    // awakening item.
    piece_ = h->id;
    putSlotIcon(base::need(p, "Panel_5", kOwner), pieceIcon_, "碎片", h->id);
    wakeItem_ = row->wake_item_id;
    putSlotIcon(base::need(p, "Panel_5_0", kOwner), wakeItemIcon_, "道具", row->wake_item_id);
    putSlotIcon(base::need(p, "Panel_5_0_0", kOwner), soulIcon_, "道具", 11005);
    auto amount = [&](const char* name, int64_t owned, int64_t needed) {
        base::setText(base::need(p, name, kOwner), num(owned) + "/" + num(needed),
                      wujiangup::amountColour(owned, needed));
    };
    // Without an awakening item the goods manager is not asked about id 0, and the owned count
    // reads 0.
    const int64_t items = row->wake_item_id ? MAIN_PLAYER().getGoodsManager().getCount(row->wake_item_id) : 0;
    amount("Text_34_0", items, row->wake_item_num);
    // Each amount has its own source: items come from the goods manager, fragments from the hero
    // manager under `wake_tile_id`, and the third from the player's base attributes.
    amount("Text_34", MAIN_PLAYER().getHeroManager().getCountOfFragments(row->wake_tile_id), row->wake_tile_num);
    amount("Text_34_0_0", MAIN_PLAYER().getBaseAttr().getJianghun(), row->wake_JH);
    base::setText(base::need(p, "Text_34_0_0_0", kOwner), num(row->wake_gold));
    base::setText(base::need(p, "Text_15", kOwner), row->name, wujiang::starColour(row->star));
    // No target id, or one without a template, leaves `target` null. The target's name and the
    // second column of stats are then blanked, and the getEvoFinsh getters are not called.
    const HeroRow* target = row->wake_des_id ? GetHeroTemplate(row->wake_des_id) : nullptr;
    if (target)
        base::setText(base::need(p, "Text_15_1", kOwner), target->name, wujiang::starColour(target->star));
    else
        base::setText(base::need(p, "Text_15_1", kOwner), "");
    const std::tuple<const char*, int, int> stats[] = {
        {"Text_15_0_3", h->getAttackTotal(), target ? h->getEvoFinshAttackTotal() : 0},
        {"Text_15_0_0_0", h->getHPTotal(), target ? h->getEvoFinshHPTotal() : 0},
        {"Text_15_0_1_0", h->getWuFangTotal(), target ? h->getEvoFinshWuFangTotal() : 0},
        {"Text_15_0_2_0", h->getMoFangTotal(), target ? h->getEvoFinshMoFangTotal() : 0}};
    // The label for the value after awakening is found by adding "_0" to the current value's
    // label: "Text_15_0_3" goes with "Text_15_0_3_0". Renaming one in the layout means renaming
    // the other. The profession page pairs its labels in the same way.
    for (const auto& [name, now, after] : stats) {
        base::setText(base::need(p, name, kOwner), num(now));
        base::setText(base::need(p, std::string(name) + "_0", kOwner), target ? num(after) : std::string());
    }
}

void UI_Wujiangup::updatezhiye() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(guid_);
    // The template row serves only the name and its star colour here, yet without it the whole
    // page stays as drawn.
    const HeroRow* row = h ? GetHeroTemplate(h->id) : nullptr;
    if (!row)
        return;
    engine::Node* p = page(3);
    const wujiangup::ProfessionView v = wujiangup::professionOf(*h, mainpage::playerLevel());
    // Stored for the slot's tap handler, so the dialog opens on the same item as the icon drawn
    // next.
    occuItem_ = v.item;
    putSlotIcon(base::need(p, "Panel_5", kOwner), occuItemIcon_, "道具", v.item);
    if (v.amountColour)
        base::setText(base::need(p, "Text_22", kOwner), v.amount, *v.amountColour);
    else
        base::setText(base::need(p, "Text_22", kOwner), v.amount);
    base::setText(base::need(p, "Text_22_1", kOwner), v.level);
    base::setText(base::need(p, "Text_34", kOwner), v.cost);
    base::setText(base::need(p, "Text_15", kOwner), row->name, wujiang::starColour(row->star));
    // Unlike on the awakening page, the second column is filled at every level, from the hero's
    // own getters for the next profession level.
    const std::tuple<const char*, int, int> stats[] = {
        {"Text_15_0_3", h->getAttackTotal(), h->getAttackTotalWithNextOccupatpower()},
        {"Text_15_0_0_0", h->getHPTotal(), h->getHPTotalWithNextOccupatpower()},
        {"Text_15_0_1_0", h->getWuFangTotal(), h->getWuFangTotalWithNextOccupatpower()},
        {"Text_15_0_2_0", h->getMoFangTotal(), h->getMoFangTotalWithNextOccupatpower()}};
    for (const auto& [name, now, after] : stats) {
        base::setText(base::need(p, name, kOwner), num(now));
        base::setText(base::need(p, std::string(name) + "_0", kOwner), num(after));
    }
}

void UI_Wujiangup::updateAttributes() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(guid_);
    if (!h)
        return;
    engine::Node* p = page(1);
    // Only the sign is added, with no scaling by 100 here, so a getter's value goes to
    // `shortNumber` as it is.
    auto percent = [](double v) { return wujiang::shortNumber(v) + "%"; };
    const std::pair<const char*, std::string> values[] = {
        {"Text_1_0", heroConfig_toStrAtkType(h->getProfessionType()) + ":"},
        {"Text_1_0_3", num(h->getAttackTotal())},
        {"Text_1_0_3_1_0", num(h->getHPTotal())},
        {"Text_1_0_3_1_0_0", num(h->getWuFangTotal())},
        {"Text_1_0_3_2", num(h->getMoFangTotal())},
        {"Text_1_0_3_1_1", percent(h->getMingZhong())},
        {"Text_1_0_3_1_0_1", percent(h->getShanBi())},
        {"Text_1_0_3_1_0_0_0", percent(h->getBaoJi())},
        {"Text_1_0_3_1_0_0_0_0", percent(h->getBaoShang())},
        {"Text_1_0_3_1_0_0_0_0_0", percent(h->getRenxing())},
    };
    for (const auto& [name, text] : values)
        base::setText(base::need(p, name, kOwner), text);
}

void UI_Wujiangup::updateSkillList() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(guid_);
    if (!h)
        return;
    engine::Node* p = page(5);
    const HeroSkillSet& set = h->getSkillSet();
    const char* icons[] = {"Image_4", "Image_4_0", "Image_4_1"};
    for (size_t k = 0; k < 3; ++k) {
        int skill = 0;
        // `order` holds positions in `active` counted from 1: order {2, 1, 3} over active {11, 12,
        // 13} shows 12, 11, 13. A position out of range, or a missing entry, gives 0 and hides
        // that icon.
        if (k < set.order.size()) {
            const int at = set.order[k];
            skill = at >= 1 && size_t(at) <= set.active.size() ? set.active[size_t(at - 1)] : 0;
        }
        engine::Node* icon = base::need(p, icons[k], kOwner);
        showSkill(icon, skill);
        base::setVisible(icon, skill != 0 && GetSkill(skill));
    }
    // Looked up after the three icons, so these are drawn even when the page has no list.
    auto* list = base::needAs<engine::ui::ListView>(p, "ListView_1", kOwner);
    if (!list)
        return;
    // The old rows have to go first, or each redraw would add the same skills again.
    list->removeAllItems();
    // The list keeps the order of `active`, not the `order` used for the icons above, and the
    // first passive comes last.
    std::vector<int> rows = set.active;
    if (!set.passive.empty())
        rows.push_back(set.passive.front());
    const engine::Node* templ = skillRow_ ? skillRow_->findByName("Panel_1") : nullptr;
    for (int id : rows) {
        const SkillRow* skill = GetSkill(id);
        if (!skill) {
            engine::logInfo(wujiangup::kTag, "skill ", id, " has no row: left out of the list");
            continue;
        }
        // Each row needs its own copy, since a node can stand under one parent only. Without the
        // template the row is an empty node.
        engine::NodePtr row = templ ? templ->clone() : engine::Node::create();
        showSkill(base::need(row.get(), "Image_1", "skill_item"), id);
        base::setText(base::need(row.get(), "Text_1", "skill_item"), skill->name);
        base::setText(base::need(row.get(), "Text_1_0", "skill_item"), skill->description);
        list->pushBackCustomItem(row);
    }
    list->refreshView();
}

} // namespace app
