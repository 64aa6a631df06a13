/*
 * Drives the smelting page: a selection of up to eight records is filled by a one-key button or by
 * the picker's answer, drawn into the slots, and sent as one request. Sending leaves the selection
 * alone; the later "update" or "suihua" event clears it, hides the three buttons and plays the
 * effect, whose end redraws the slots and brings the buttons back. The log and the smelting value
 * are refreshed by the same event without waiting for the effect. The kind in mode_ decides which
 * manager, template table and message apply to the ids held, so the two must change together.
 */
#include "app/views/gameWorld/ronglian/ronglian_view.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "app/net/EquipMsgs.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/animation/Armature.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "ronglian_view";
constexpr const char* kTag = "ronglian";

// Converts the node's local origin to world space and adds the offset before handing the area to
// the guide. With an origin at (100, 50) and the offset {68, 26}, the position published is (168,
// 76). A missing node publishes nothing. The position is a snapshot, so it has to be published
// again if the node moves.
void publishGuide(const std::string& key, engine::Node* node, engine::Vec2 offset, float w, float h) {
    if (!node)
        return;
    const engine::Vec2 corner = node->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos(key, {corner.x + offset.x, corner.y + offset.y, w, h});
}

// Gives no value for a missing quality, a quality without a record, or a record without a colour;
// the log then leaves the text's colour as it was.
std::optional<engine::Color3B> qualityColour(std::optional<int> quality) {
    if (!quality)
        return std::nullopt;
    const ResIDRecord* q = ResIDConfig().getEquipQualityInfo(*quality);
    if (!q || !q->hasColor)
        return std::nullopt;
    return q->color;
}

void say(engine::Node* parent, const char* name, const std::string& value) {
    if (engine::Node* n = base::need(parent, name, kOwner))
        base::setText(n, value);
}

// Tolerates a null root and a missing child, so callers can pass the result of a lookup straight
// in.
void setShown(engine::Node* root, const char* name, bool shown) {
    if (engine::Node* n = root ? root->findByName(name) : nullptr)
        n->setVisible(shown);
}

// Looks only at the effect's direct children. Null, whether from a missing node, a missing child
// or a child of another type, makes update() end the effect at once.
engine::Armature* armatureOf(engine::Node* effect) {
    return effect ? dynamic_cast<engine::Armature*>(effect->getChildByName("armature")) : nullptr;
}
} // namespace

void ronglianGuideReaction(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"熔炼", action}));
}

// Hides the level label and its image in all eight slots, because nothing is chosen yet and
// drawSlots() first runs on a choice or at an effect's end. The log row is cloned out of its
// layout and kept as a template, since the loaded layout itself is released at the end of the if
// statement.
ronglian_view::ronglian_view(engine::Node* root) : root_(root) {
    body_ = base::need(root_, "main_layout", kOwner);
    if (root_) {
        root_->setContentSize(engine::Director::getInstance()->getVisibleSize());
    }
    for (int i = 0; i < 8; ++i) {
        setShown(slot(i), "AtlasLabel_1", false);
        setShown(slot(i), "Image_4", false);
    }
    wire();
    listen();
    if (engine::NodePtr layout = loadLayoutNode(kRonglianLogItem))
        if (engine::Node* row = base::need(layout.get(), "Panel_1", kOwner))
            logTemplate_ = row->clone();
    if (engine::Node* panel = base::need(root_, "Panel_51", kOwner))
        listview_ = base::needAs<engine::ui::ListView>(panel, "ListView_1", kOwner);
    updateRonglian();
}

engine::Node* ronglian_view::slot(int i) const {
    return base::need(body_, "icon_node_" + std::to_string(i), kOwner);
}

size_t ronglian_view::logRows() const {
    return listview_ ? listview_->getItems().size() : 0;
}

// The one-key buttons replace the whole selection through updateTargItem(), while a tap on a slot
// only asks for the picker; its answer comes back through the "choose" event to
// updateWithChoose(). The equipment button reports to the guide after its choice has been made.
void ronglian_view::wire() {
    base::bindButton(body_, "Button_1", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        updateTargItem(kHeroes);
    });
    base::bindButton(body_, "Button_1_0", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        updateTargItem(kEquipment);
        ronglianGuideReaction("ronglian_button_yjzb");
    });
    base::bindButton(body_, "Button_1_1", kOwner, [this](engine::ui::Widget*) { smelt(); });
    for (int i = 0; i < 8; ++i) {
        auto* panel = base::needAs<engine::ui::Widget>(slot(i), "Panel_1", kOwner);
        if (!panel)
            continue;
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
            if (t != engine::ui::Widget::TouchEventType::ENDED)
                return;
            // Built at the moment of the tap, so the picker is told the GUIDs selected now and not
            // those at wiring time.
            Value choose = Value::table();
            for (const Chosen& c : data_)
                choose.push(Value(c.guid));
            Value payload =
                Value::record({{"num", Value(int64_t(8))}, {"mode", Value(int64_t(1))}, {"choose", choose}});
            // Before the first choice mode_ is 0 and the payload carries no "type_" at all.
            if (mode_)
                payload.set("type_", Value(int64_t(mode_)));
            dispatchGlobaleEvent("choose_ctrl", "open", payload);
        });
    }
}

void ronglian_view::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("ronglian_ctrl", "update",
                     [this](engine::EventCustom& e) {
                         // The local value keeps the products alive while update() reads them
                         // through the pointer. The "suihua" event passes null instead, and so
                         // adds no log rows.
                         const Value products = usedata(e).get("data");
                         update(&products);
                     }),
        mainpage::on("model_heroManager", "suihua", [this](engine::EventCustom&) { update(nullptr); }),
        mainpage::on("choose", "updatedata", [this](engine::EventCustom& e) { updateWithChoose(usedata(e)); }),
    }));
    listeners_.removeOnExit(root_);
}

void ronglian_view::updateGuidePos() {
    publishGuide("ronglian_button_yjzb", base::need(body_, "Button_1_0", kOwner), {68, 26}, 140, 40);
    publishGuide("ronglian_button_ok", base::need(body_, "Button_1_1", kOwner), {68, 26}, 140, 40);
}

// Takes the candidates in the manager's order and keeps the first eight: of eleven, the last three
// are dropped. With no candidate the selection ends up empty, but the mode still changes to the
// kind asked for.
void ronglian_view::updateTargItem(int kind) {
    mode_ = kind;
    data_.clear();
    if (kind == kEquipment) {
        for (const equipment* e : MAIN_PLAYER().equipManager.getXilianTarg())
            data_.push_back({e->getGUID(), e->getTeampleateID()});
    } else {
        for (const hero* h : MAIN_PLAYER().heroManager.getXilianTarg())
            data_.push_back({h->getGUID(), h->id});
    }
    if (data_.size() > 8)
        data_.resize(8);
    drawSlots();
}

// Checks the mode before touching anything, so an ignored answer leaves the selection and its kind
// as they were. The GUIDs are looked up again through the manager of that kind, because a slot
// also needs the template id, which the answer does not carry.
void ronglian_view::updateWithChoose(const Value& answer) {
    const int64_t mode = answer.get("mode").asInt(0);
    if (mode != kEquipment && mode != kHeroes) {
        engine::logWarn(kTag, "a picker answer of mode ", mode, ": ignored");
        return;
    }
    std::vector<std::string> guids;
    const Value list = answer.get("data");
    // The list is indexed from 1, as Lua tables are; entries that are not text are skipped.
    for (size_t i = 1; list.isTable() && i <= list.length(); ++i)
        if (const Value g = list.get(Value(double(i))); g.isText())
            guids.push_back(g.asText());
    data_.clear();
    if (mode == kEquipment) {
        for (const equipment* e : MAIN_PLAYER().equipManager.getXilianTargWithGuid(guids))
            data_.push_back({e->getGUID(), e->getTeampleateID()});
    } else {
        for (const hero* h : MAIN_PLAYER().heroManager.getXilianTargWithGuid(guids))
            data_.push_back({h->getGUID(), h->id});
    }
    if (data_.size() > 8) {
        engine::logWarn(kTag, "a picker answer of ", data_.size(), " records: the first eight kept");
        data_.resize(8);
    }
    mode_ = int(mode);
    drawSlots();
}

// Redraws all eight slots, so those past the end of the selection are emptied: with three records,
// slots 0 to 2 get icons and 3 to 7 are cleared. The level shows only for equipment whose template
// is found; heroes and empty slots leave tpl null, which hides both the label and its image.
void ronglian_view::drawSlots() {
    for (int i = 0; i < 8; ++i) {
        engine::Node* s = slot(i);
        engine::Node* panel = base::need(s, "Panel_1", kOwner);
        if (!panel)
            continue;
        panel->removeAllChildren();
        const bool filled = size_t(i) < data_.size();
        if (filled)
            huodong::putIcon(panel, UIManager::CreateDropOutFrame(mode_ == kEquipment ? "装备" : "卡片", data_[i].id));
        const EquipRow* tpl = filled && mode_ == kEquipment ? GetEquipTemplate(data_[i].id) : nullptr;
        setShown(s, "AtlasLabel_1", tpl != nullptr);
        setShown(s, "Image_4", tpl != nullptr);
        if (tpl)
            say(s, "AtlasLabel_1", std::to_string(tpl->lv));
    }
}

// Quality 5 and up counts, 4 does not. Ids are looked up in the equipment table, so the answer has
// meaning only while the mode is equipment; a record without a template does not ask for the
// dialog.
bool ronglian_view::isHaveProE() const {
    for (const Chosen& c : data_)
        if (const EquipRow* tpl = GetEquipTemplate(c.id); tpl && tpl->quality > 4)
            return true;
    return false;
}

// The hero counterpart: 4 stars and up counts, 3 does not.
bool ronglian_view::isHaveProWj() const {
    for (const Chosen& c : data_)
        if (const HeroRow* tpl = GetHeroTemplate(c.id); tpl && tpl->star > 3)
            return true;
    return false;
}

void ronglian_view::smelt() {
    AudioManager::playSoundByKey("ronglianButton");
    if (data_.empty()) {
        UIManager::CreatePrompt_Bar("先选择需要熔炼的物品");
        ronglianGuideReaction("ronglian_button_ok_refused"); // the guide's hole leaves no way off
        return;
    }
    const bool ask = mode_ == kEquipment ? isHaveProE() : isHaveProWj();
    if (ask) {
        // Copies of the selection and its kind go into the dialog's callback. The slots may change
        // while the dialog is open, yet a confirmation sends exactly the records the question was
        // about, and the callback needs no pointer to the page.
        std::vector<Chosen> chosen = data_;
        const int mode = mode_;
        OperateParams params;
        params.title = "熔炼";
        params.content = mode_ == kEquipment ? "选取的装备中有高级装备,确定熔炼?" : "选取的武将中有高级武将,确定熔炼?";
        params.listenButton = [chosen, mode](int result) {
            if (result == 1)
                send(mode, chosen);
        };
        UIManager::CreatePrompt_Operate_1(std::move(params));
    } else {
        send(mode_, data_);
    }
    // Reported as soon as the button is accepted, which with the dialog means before the player
    // has answered it.
    ronglianGuideReaction("ronglian_button_ok");
}

// Works from its arguments alone and leaves the page's selection untouched, which lets the
// dialog's callback use it with the copies it holds.
void ronglian_view::send(int mode, const std::vector<Chosen>& chosen) {
    std::vector<std::string> guids;
    for (const Chosen& c : chosen)
        guids.push_back(c.guid);
    engine::logInfo(kTag, mode == kEquipment ? "smelting " : "splitting ", guids.size(),
                    mode == kEquipment ? " pieces" : " heroes");
    if (mode == kEquipment)
        msgwire::sendRequest(MSG_C2MS_EQUIPS_SMELT, msgwire::C2MS_EquipSmelt{guids});
    else
        msgwire::sendRequest(MSG_C2MS_PIECE_HERO_SPLIT, msgwire::C2MS_PieceSplit{guids});
}

// Clears the selection first, so that whatever is chosen during the effect survives to its end.
// The hidden buttons keep a second smelt from being started meanwhile; endEffect() is what shows
// them again, so each path here has to lead to it.
void ronglian_view::update(const Value* products) {
    data_.clear();
    for (const char* b : {"Button_1", "Button_1_0", "Button_1_1"})
        setShown(body_, b, false);
    engine::Node* effect = base::need(body_, "ArmatureNode_1", kOwner);
    engine::Armature* armature = armatureOf(effect);
    // Set before the branch, because the path without an armature calls endEffect() at once and
    // that has to leave the flag false.
    effect_ = true;
    if (effect && armature) {
        effect->setVisible(true);
        // The callback holds the page's node weakly and does nothing once that node is gone.
        std::weak_ptr<engine::Node> alive = root_->shared_from_this();
        armature->getAnimation()->setMovementEventCallFunc(
            [this, alive](engine::Armature*, engine::MovementEventType type, const std::string&) {
                if (type == engine::MovementEventType::COMPLETE && !alive.expired())
                    endEffect();
            });
        armature->getAnimation()->play("Animation1", -1, 0);
    } else {
        engine::logWarn(kTag, "the smelting effect has no armature: the slots clear at once");
        endEffect();
    }
    if (products)
        updateLog(*products);
    updateRonglian();
}

void ronglian_view::endEffect() {
    effect_ = false;
    if (engine::Node* effect = base::need(body_, "ArmatureNode_1", kOwner))
        effect->setVisible(false);
    drawSlots(); // the selection as it now stands (empty unless a choice came meanwhile)
    for (const char* b : {"Button_1", "Button_1_0", "Button_1_1"})
        setShown(body_, b, true);
}

// Adds one row per product below the existing ones; a value that is not a table adds none. The
// product type picks which texts of the cloned row are shown: a smelting value uses the first text
// alone, so a num of 120 reads "获得熔炼值x120", while equipment and items put the name in a second
// text coloured by quality.
void ronglian_view::updateLog(const Value& products) {
    if (!listview_ || !logTemplate_)
        return;
    for (size_t i = 1; products.isTable() && i <= products.length(); ++i) {
        const Value p = products.get(Value(double(i)));
        const int64_t type = p.get("type_").asInt(0);
        const int id = int(p.get("id").asInt(0));
        const UIManager::DropName name = UIManager::createDropName(int(type), id);
        engine::logInfo("网路日志", "产物:", name.name);
        engine::NodePtr row = logTemplate_->clone();
        listview_->pushBackCustomItem(row);
        auto text = [&](const char* n) { return base::needAs<engine::ui::Text>(row.get(), n, kOwner); };
        // Sets the text again with its present string plus the colour, so it has to run after the
        // name has been written.
        auto colour = [&](engine::ui::Text* t, std::optional<int> quality) {
            if (auto c = qualityColour(quality); t && c)
                base::setText(t, t->getString(), *c);
        };
        if (type == eDT_SmeltValue) {
            say(row.get(), "Text_12", "获得熔炼值x" + std::to_string(p.get("num").asInt(0)));
            for (const char* n : {"Text_12_0", "Text_12_1", "Text_12_2"})
                setShown(row.get(), n, false);
        } else if (type == eDT_Equip) {
            const EquipRow* tpl = GetEquipTemplate(id);
            // A piece without a template is logged as level 0 and keeps the row's own colour.
            say(row.get(), "Text_12", "获得Lv." + std::to_string(tpl ? tpl->lv : 0));
            setShown(row.get(), "Text_12_0", false);
            setShown(row.get(), "Text_12_2", false);
            setShown(row.get(), "Text_12_1", true);
            say(row.get(), "Text_12_1", name.name);
            colour(text("Text_12_1"), tpl ? std::optional<int>(tpl->quality) : std::nullopt);
        } else if (type == eDT_Item) {
            say(row.get(), "Text_12", "获得");
            setShown(row.get(), "Text_12_0", false);
            setShown(row.get(), "Text_12_1", false);
            setShown(row.get(), "Text_12_2", true);
            say(row.get(), "Text_12_2", name.name);
            const ItemRow* item = GetItemCfg(id);
            colour(text("Text_12_2"), item ? std::optional<int>(item->quality) : std::nullopt);
        }
    }
    // Lays out the new rows before the scroll, so that the bottom it aims for includes them.
    listview_->refreshView();
    listview_->scrollToBottom(1.0f, true);
}

// Reads the player's current value on each call; it runs at construction and after each result.
void ronglian_view::updateRonglian() {
    if (engine::Node* panel = base::need(root_, "Panel_53", kOwner))
        say(panel, "Text_1_0", std::to_string(MAIN_PLAYER().getBaseAttr().getRongLianZhi()));
}

} // namespace app
