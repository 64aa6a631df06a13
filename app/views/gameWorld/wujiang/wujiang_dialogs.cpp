/*
 * Holds the collection's dialogs: one shows a hero template's figures and skills, one sends a
 * request to decompose a chosen number of fragments, and one shows an entry's name and count. Each
 * is built in two steps: the constructor wires the buttons and pops the dialog out, then update()
 * fills it from a table value. Hero and skill details are looked up by id in the configuration
 * tables, so an unknown id leaves texts empty or slots hidden. The helpers at the top decide which
 * skills fill the three slots and how numbers are written.
 */
#include "app/views/gameWorld/wujiang/wujiang_dialogs.h"

#include <cstdio>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/SkillConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/wujiang/wujiang_pages.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace wujiang {

// Writes up to 14 significant digits and drops trailing zeros: 30.0 becomes 30 and 12.5 stays
// 12.5. The longest result, with sign, point and exponent, fits the buffer.
std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

// Picks the skills of the three slots, 0 meaning an empty slot. Order holds one-based positions in
// active. Active {11, 12}, order {2, 1} and passive {30} give {12, 11, 30}; active {11}, order {1}
// and the same passive give {11, 30, 0}, so the passive skill does not appear twice.
std::array<int, 3> atlasSlots(const std::vector<int>& active, const std::vector<int>& order,
                              const std::vector<int>& passive) {
    auto activeAt = [&](size_t k) {
        if (k >= order.size())
            return -1; // no such entry in the casting order
        const int index = order[k];
        // An entry that points outside the active list yields 0, not -1. The difference matters
        // below: -1 lets the passive skill take the slot, while 0 leaves it empty.
        return index >= 1 && size_t(index) <= active.size() ? active[size_t(index - 1)] : 0;
    };
    const int firstPassive = passive.empty() ? 0 : passive.front();
    std::array<int, 3> out{};
    const int a1 = activeAt(0), a2 = activeAt(1), a3 = activeAt(2);
    out[0] = a1 < 0 ? 0 : a1;
    out[1] = a2 >= 0 ? a2 : firstPassive;
    // The passive skill moves to the third slot only with two or more active skills; with fewer,
    // the second slot is its place.
    out[2] = a3 >= 0 ? a3 : (active.size() >= 2 ? firstPassive : 0);
    return out;
}

} // namespace wujiang

namespace {

// Id 0 hides the image silently, and an id without a row hides it with a warning. A skill whose
// icon record is missing stays visible with the image it already had.
void showSkillIcon(engine::Node* image, int skillId) {
    auto* view = dynamic_cast<engine::ui::ImageView*>(image);
    const SkillRow* skill = skillId ? GetSkill(skillId) : nullptr;
    const ResIDRecord* icon = skill ? ResIDConfig().getConfig_bufframe(skill->icon) : nullptr;
    base::setVisible(image, skill != nullptr);
    if (skillId && !skill)
        engine::logWarn(wujiang::kTag, "skill ", skillId, " has no row: its slot is hidden");
    if (view && icon && !icon->icon.empty())
        view->loadTexture(icon->icon, engine::TextureResType::PLIST);
}

} // namespace

// ---------------------------------------------------------------- the atlas dialog

atlas_dialog::atlas_dialog() : GameDialog("atlas_dialog", "ui_instance/wujiang/atlas_dialog") {
    engine::NodePtr entry = loadLayoutNode("ui_instance/wujiang/atlas_dialog_item");
    engine::Node* panel = entry ? entry->getChildByName("Panel_1") : nullptr;
    if (!panel)
        engine::logError(wujiang::kTag, "the atlas dialog's entry layout has no Panel_1: its entries are empty");
    // Cloned so that the template outlives the layout it came from, which is dropped at the end of
    // the constructor.
    entryTemplate_ = panel ? panel->clone() : engine::Node::create();
    engine::Node* root = getResourceNode();
    engine::Node* main = base::needChild(root, "main_layout", "atlas_dialog");
    // Panel_5_1 names both this attribute panel and a slot holder inside Panel_5, so each node is
    // looked up from its own parent.
    engine::Node* attrs = base::needChild(main, "Panel_5_1", "atlas_dialog");
    engine::Node* skills = base::needChild(main, "Panel_5", "atlas_dialog");
    if (auto* close = button("Button_2"))
        close->addClickEventListener([this](engine::ui::Widget*) { this->close(); });
    // The two panels share the dialog: each one's button hides its own panel and shows the other,
    // so one of them is visible at a time.
    base::bindButton(attrs, "Button_1_0", "atlas_dialog", [attrs, skills](engine::ui::Widget*) {
        AudioManager::playButton();
        base::setVisible(attrs, false);
        base::setVisible(skills, true);
    });
    base::bindButton(skills, "Button_8", "atlas_dialog", [attrs, skills](engine::ui::Widget*) {
        AudioManager::playButton();
        base::setVisible(attrs, true);
        base::setVisible(skills, false);
    });
    base::setVisible(attrs, true);
    base::setVisible(skills, false);
    popOut();
}

// Fills the dialog for the hero template with the given id. A value that is no table, a missing id
// or an unknown id returns before anything is changed, so id_ and the texts stay as they were.
void atlas_dialog::update(const Value& data) {
    const Value idValue = data.isTable() ? data.get("id") : Value();
    const int id = idValue.isNumber() ? int(idValue.asInt()) : 0;
    const HeroRow* row = id ? GetHeroTemplate(id) : nullptr;
    if (!row) {
        engine::logWarn(wujiang::kTag, "atlas dialog of hero ", id, ": no hero template, nothing shown");
        return;
    }
    id_ = id;
    engine::logInfo(wujiang::kTag, "atlas dialog of hero ", id);
    // A temporary hero made from the template alone, used to compute the figures and freed on
    // return. Power is computed at the player's level.
    const std::unique_ptr<hero> h = MAIN_PLAYER().getHeroManager().CreateHero({.id = id});
    const int64_t level = mainpage::playerLevel();
    engine::Node* root = getResourceNode();
    engine::Node* main = base::needChild(root, "main_layout", "atlas_dialog");
    base::setText(base::needChild(main, "Text_1", "atlas_dialog"), row->name, wujiang::starColour(row->star));
    base::setText(base::needChild(main, "Text_1_0", "atlas_dialog"), std::to_string(h->getPower(level)));
    portrait_ = UIManager::CreateDropOutFrame("大卡片", id);
    wujiang::putIcon(base::needChild(main, "Panel_4", "atlas_dialog"), portrait_);
    engine::Node* attrs = base::needChild(main, "Panel_5_1", "atlas_dialog");
    auto percent = [](double v) { return wujiang::shortNumber(v) + "%"; };
    const std::pair<const char*, std::string> values[] = {
        {"Text_1_0_3", std::to_string(h->getAttackTotal())},
        {"Text_1_0_3_1_0", std::to_string(h->getHPTotal())},
        {"Text_1_0_3_1_0_0", std::to_string(h->getWuFangTotal())},
        {"Text_1_0_3_2", std::to_string(h->getMoFangTotal())},
        {"Text_1_0_3_1_1", percent(h->getMingZhong())},
        {"Text_1_0_3_1_0_1", percent(h->getShanBi())},
        {"Text_1_0_3_1_0_0_0", percent(h->getBaoJi())},
        {"Text_1_0_3_1_0_0_0_0", percent(h->getBaoShang())},
    };
    for (const auto& [name, text] : values)
        base::setText(base::need(attrs, name, "atlas_dialog"), text);
    engine::Node* skills = base::needChild(main, "Panel_5", "atlas_dialog");
    const HeroSkillSet& set = row->skill_set;
    const std::array<int, 3> slots = wujiang::atlasSlots(set.active, set.order, set.passive);
    const std::pair<const char*, const char*> slotNodes[] = {
        {"Panel_5", "Image_1"}, {"Panel_5_0", "Image_2"}, {"Panel_5_1", "Image_4"}};
    // The holder goes by the slot number and the image by the skill's row, so an unknown skill
    // leaves its holder visible with the image hidden.
    for (size_t k = 0; k < 3; ++k) {
        engine::Node* holder = base::needChild(skills, slotNodes[k].first, "atlas_dialog");
        engine::Node* image = base::needChild(holder, slotNodes[k].second, "atlas_dialog");
        base::setVisible(holder, slots[k] != 0);
        showSkillIcon(image, slots[k]);
    }
    // The list follows the stored order of the active skills, not the casting order used for the
    // slots, and then adds the first passive skill only.
    listed_ = set.active;
    if (!set.passive.empty())
        listed_.push_back(set.passive.front());
    auto* list = base::needAs<engine::ui::ListView>(skills, "ListView_1", "atlas_dialog");
    if (!list)
        return;
    // Emptied first, so that a second update() replaces the entries instead of adding to them.
    list->removeAllItems();
    for (int skillId : listed_) {
        // A node can have only one parent, so each skill gets its own copy. A skill without a row
        // still gets an entry, with empty texts.
        engine::NodePtr entry = entryTemplate_->clone();
        const SkillRow* skill = GetSkill(skillId);
        showSkillIcon(base::need(entry.get(), "Image_1", "atlas_dialog_item"), skillId);
        base::setText(base::need(entry.get(), "Text_1", "atlas_dialog_item"), skill ? skill->name : "");
        base::setText(base::need(entry.get(), "Text_1_0", "atlas_dialog_item"), skill ? skill->description : "");
        list->pushBackCustomItem(entry);
    }
    list->refreshView();
}

// ---------------------------------------------------------------- the decompose dialog

wujiang_fragment_dialog::wujiang_fragment_dialog()
    : GameDialog("wujiang_fragment_dialog", "ui_instance/wujiang/wujiang_fragment_dialog"), stepper_(this, 0) {
    engine::Node* main = base::needChild(getResourceNode(), "main_layout", "wujiang_fragment_dialog");
    engine::Node* body = base::needChild(main, "Panel_16", "wujiang_fragment_dialog");
    stepper_.setSlideLimits(10.f, 5.f);
    // Registered before the first setQuantity() below, so the label callback is in place for the
    // starting quantity.
    stepper_.onChange([body](int64_t q) {
        base::setText(base::need(body, "Text_7_2", "wujiang_fragment_dialog"), std::to_string(q));
    });
    auto* minus = base::needAs<engine::ui::Widget>(body, "Image_2", "wujiang_fragment_dialog");
    auto* plus = base::needAs<engine::ui::Widget>(body, "Image_2_0", "wujiang_fragment_dialog");
    for (auto* w : {minus, plus})
        if (w)
            w->setTouchEnabled(true);
    stepper_.bind(minus, plus);
    base::bindButton(main, "Button_16", "wujiang_fragment_dialog", [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    base::bindButton(body, "Button_7_0_0", "wujiang_fragment_dialog", [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // Switches between all and nothing. With a bound of 12, a quantity of 5 goes to 12, the
        // next tap gives 0 and the one after gives 12 again.
        stepper_.setQuantity(stepper_.quantity() == stepper_.bound() ? 0 : stepper_.bound());
    });
    base::bindButton(body, "Button_6", "wujiang_fragment_dialog", [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // A tap that arrives once closing has begun must not send the request a second time.
        if (closing_)
            return;
        msgwire::sendRequest(MSG_C2MS_PIECE_TO_SOUL, msgwire::C2MS_PieceToSoul{id_, stepper_.quantity()});
        close();
    });
    stepper_.setQuantity(1);
    popOut();
}

// Sets what is decomposed and how much of it is available. A missing or negative count becomes 0,
// and an unknown id leaves only the fragment suffix as the name.
void wujiang_fragment_dialog::update(const Value& entry) {
    const Value id = entry.isTable() ? entry.get("id") : Value();
    const Value held = entry.isTable() ? entry.get("count") : Value();
    id_ = id.isNumber() ? int(id.asInt()) : 0;
    const int64_t max = held.isNumber() ? std::max<int64_t>(0, held.asInt()) : 0;
    if (!id.isNumber() || !held.isNumber())
        engine::logWarn(wujiang::kTag, "decompose dialog without a fragment id and count: nothing to decompose");
    const HeroRow* row = id_ ? GetHeroTemplate(id_) : nullptr;
    engine::Node* body = base::need(getResourceNode(), "Panel_16", "wujiang_fragment_dialog");
    base::setText(base::need(body, "Text_6", "wujiang_fragment_dialog"), (row ? row->name : "") + "碎片");
    base::setText(base::need(body, "Text_7_0", "wujiang_fragment_dialog"), std::to_string(max));
    stepper_.setBound(max);
    // The constructor started the quantity at 1, which does not fit when nothing is held.
    if (max == 0)
        stepper_.setQuantity(0);
}

// ---------------------------------------------------------------- fenjie_dialog

fenjie_dialog::fenjie_dialog() : GameDialog("fenjie_dialog", "ui_instance/wujiang/fenjie_dialog") {
    engine::Node* main = base::needChild(getResourceNode(), "main_layout", "fenjie_dialog");
    base::bindButton(main, "Button_2", "fenjie_dialog", [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    base::bindButton(main, "Button_1", "fenjie_dialog", [](engine::ui::Widget*) { AudioManager::playButton(); });
    popOut();
}

// Shows the entry's name and count. An id that is missing or has no template gives an empty name,
// and a missing count shows as 0.
void fenjie_dialog::update(const Value& entry) {
    const Value id = entry.isTable() ? entry.get("id") : Value();
    const HeroRow* row = id.isNumber() ? GetHeroTemplate(int(id.asInt())) : nullptr;
    engine::Node* main = base::needChild(getResourceNode(), "main_layout", "fenjie_dialog");
    base::setText(base::need(main, "Text_1_0_0", "fenjie_dialog"), row ? row->name : "");
    base::setText(base::need(main, "Text_1_0_1_0", "fenjie_dialog"),
                  std::to_string(entry.isTable() ? entry.get("count").asInt(0) : 0));
}

} // namespace app
