/*
 * Draws encounters and revenge targets through one kind of row and turns a tapped choice into a
 * server message or a battle request. qiyu_view sizes its row pool to the list and refills each
 * row, so a row may change its entry, and even its mode, between two updates. A tap goes through
 * choose, which first finds the entry's present position and then either sends the operation or
 * calls handOff. handOff queues the battle and closes the screen over the event bus, so the row
 * needs no pointer to its screen.
 */
#include "app/views/gameWorld/qiyu/qiyu_view.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/global_def.h"
#include "app/public/msg_c2s.h"
#include "app/public/qiyuConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "qiyu_item";
constexpr const char* kTag = "qiyu";
constexpr const char* kRowLayout = "ui_instance/qiyu/qiyu_item";
constexpr const char* kBattleDes = "奇遇挑战";

// The server is told the entry by its 1-based position and the choice by 1 or 2. The message goes
// without a team; a choice that leads to a battle takes the team index along in handOff instead.
void sendOperation(MsgId id, int64_t position, int choice) {
    msgwire::EncounterOperation op;
    op.buykey = position;
    op.operkey = choice;
    op.withTeam = false;
    msgwire::sendRequest(id, op);
}

// The kind's picture, without its quality overlay, letting touches through to the row.
void putPicture(engine::Node* holder, int icon) {
    if (!holder)
        return;
    // Rows are reused, so the picture of the previous entry has to go first.
    holder->removeAllChildren();
    std::shared_ptr<IconBase> frame = UIManager::CreateDropOutFrame(UIManager::DropKind("道具"), icon);
    engine::Node* node = frame ? frame->getResourceNode() : nullptr;
    if (!node)
        return;
    if (auto* goods = dynamic_cast<goods_icon*>(frame.get()); goods && goods->guide)
        goods->guide->setVisible(false);
    if (auto* body = dynamic_cast<engine::ui::Widget*>(node))
        body->setSwallowTouches(false);
    node->removeFromParentAndCleanup(false);
    node->setCascadeOpacityEnabled(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(43, 43);
    // The holder is given shared ownership of the node, since the local `frame` ends with this
    // function.
    holder->addChild(node->shared_from_this());
}
} // namespace

// The button listeners capture `this`, so a row must not move in memory after it is built. The
// view therefore keeps its rows behind unique_ptr, which lets its vector grow without moving them.
qiyu_item::qiyu_item(engine::NodePtr row) : row_(std::move(row)) {
    if (row_)
        row_->setCascadeOpacityEnabled(true);
    for (int choice : {1, 2}) {
        auto* button = base::needAs<engine::ui::Widget>(row_.get(), choice == 1 ? "btn_1" : "btn_2", kOwner);
        if (!button)
            continue;
        button->addTouchEventListener([this, choice](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            if (globalTouchEvent(*w, int(t)))
                choose(choice);
        });
    }
}

// Null is possible only for an encounter whose id has no config row; a revenge target always gets
// the one shared config, which is why update uses it unchecked there.
const QiyuKind* qiyu_item::kind() const {
    if (const auto* e = std::get_if<QiyuRecord>(&entry_))
        return qiyuKind(e->id);
    return &Fuchou_Info_config();
}

void qiyu_item::update(const Entry& entry, int64_t position) {
    entry_ = entry;
    const model_marketManager& market = MAIN_PLAYER().marketManager;
    // The generation must come from the list that the entry's type belongs to, because position()
    // later compares against that same list.
    filled_ = {position, entry_.index() == 0 ? market.qiyuGeneration : market.fuchouGeneration};
    const QiyuKind* k = kind();
    std::string story;
    if (const auto* e = std::get_if<QiyuRecord>(&entry_)) {
        if (k)
            story = qiyuStory(k->shuoming, e->count, e->name, e->zhanli, e->level);
        else
            engine::logInfo(kTag, "encounter kind ", e->id, " has no row: drawn without text");
    } else {
        const auto& f = std::get<FuchouRecord>(entry_);
        // Only the rival stands in the revenge question.
        story = k->shuoming;
        const std::string rival = qiyuRivalText(f.name, f.zhanli, f.level);
        // The search goes on behind the inserted text, so a rival whose name itself contains "$R"
        // cannot make the loop run forever. With "A$RB" and the rival text "xyz" the match at 1
        // gives "AxyzB" and the next search starts at 4.
        for (size_t at = story.find("$R"); at != std::string::npos; at = story.find("$R", at + rival.size()))
            story.replace(at, 2, rival);
    }
    base::setText(base::need(row_.get(), "Text_1_0", kOwner), story);
    for (int choice : {1, 2}) {
        engine::Node* button = base::need(row_.get(), choice == 1 ? "btn_1" : "btn_2", kOwner);
        const std::string label = k ? (choice == 1 ? k->botton1.chat : k->botton2.chat) : std::string();
        base::setText(base::need(button, "name", kOwner), label);
    }
    engine::Node* holder = base::need(row_.get(), "Panel_2", kOwner);
    if (k)
        putPicture(holder, k->icon);
    else if (holder)
        holder->removeAllChildren();
}

std::optional<int64_t> qiyu_item::position() const {
    const model_marketManager& m = MAIN_PLAYER().marketManager;
    if (const auto* e = std::get_if<QiyuRecord>(&entry_))
        return positionNow(m.qiyu, *e, filled_, m.qiyuGeneration);
    return positionNow(m.fuchou, std::get<FuchouRecord>(entry_), filled_, m.fuchouGeneration);
}

// Queues the battle for the battle flow, then leaves this screen. With a battlefield of this type
// already current no second request is added, but the two events still go out.
void qiyu_item::handOff(int64_t position, int choice) {
    if (!Data_Battle().checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_QIYU)) {
        BattleRequest request;
        request.mode = mode();
        request.des = kBattleDes;
        request.battletype = model_battle::CONST_BATTLE_TYPE_QIYU;
        request.buykey = position;
        request.operkey = choice;
        request.teamdex = MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
        request.isexecute = true;
        // The request takes a copy of the entry along with the position, so it does not depend on
        // this row, which goes away with the screen.
        if (const auto* e = std::get_if<QiyuRecord>(&entry_))
            request.encounterEntry = *e;
        else
            request.revengeEntry = std::get<FuchouRecord>(entry_);
        control_Battlefield().addRequestData(std::move(request));
    }
    dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    // Closing comes last because it takes down the screen that owns this row. UI_Qiyu::close keeps
    // the object until the next frame, so the calls still on the stack can return into it.
    dispatchGlobaleEvent("qiyu_ctrl", "close");
}

// Choice 1 hands off for a revenge target or a battle result and otherwise sends the operation.
// Choice 2 hands off only for an encounter with a battle result and otherwise declines. For a
// revenge row at position 3, choice 2 removes a waiting request with buykey 3, operkey 1 and mode
// 2, then sends MSG_C2MS_OPERATION_FUCHOU with position 3 and choice 2.
void qiyu_item::choose(int choice) {
    AudioManager::playButton();
    const QiyuKind* k = kind();
    // The position is worked out at the tap, not at the fill, since a reply may have changed the
    // list in between.
    const std::optional<int64_t> at = position();
    if (!k || !at) {
        engine::logInfo(kTag, !k ? "an encounter of a kind without a row" : "the list no longer holds the row's entry",
                        ": choice ", choice, " sends nothing");
        return;
    }
    const bool encounter = mode() == kEncounter;
    const int result = choice == 1 ? k->botton1.result : k->botton2.result;
    if (choice == 1) {
        if (!encounter || isQiyuBattle(result))
            handOff(*at, 1);
        else
            sendOperation(MSG_C2MS_OPERATION_QIYU, *at, 1);
        if (encounter)
            dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"奇遇", "choose_item_1"}));
        return;
    }
    if (encounter && isQiyuBattle(result))
        return handOff(*at, 2);
    // A decline withdraws a waiting battle of the same entry: same mode and position, first choice.
    BattleRequestFilter waiting;
    waiting.battletype = model_battle::CONST_BATTLE_TYPE_QIYU;
    waiting.buykey = *at;
    waiting.operkey = 1;
    waiting.mode = mode();
    control_Battlefield().RemoveRequestData(waiting);
    sendOperation(encounter ? MSG_C2MS_OPERATION_QIYU : MSG_C2MS_OPERATION_FUCHOU, *at, 2);
}

// A missing list widget or row template leaves its member null, and both update methods then
// return before resize would use it.
qiyu_view::qiyu_view(engine::Node* listArea) {
    base::fitVisible(listArea); // the list area takes the visible area
    list_ = base::needAs<engine::ui::ListView>(listArea, "ListView_1", "qiyu_view");
    // The row template, loaded once; every row is a clone of its "Panel_1".
    if (engine::NodePtr layout = loadLayoutNode(kRowLayout))
        if (engine::Node* panel = base::need(layout.get(), "Panel_1", "qiyu_view"))
            template_ = panel->clone();
}

// Keeps the list widget and rows_ the same length, item i belonging to row i. Callers must have
// checked list_ and template_. Going from 3 rows to 5 clones two; going from 5 to 2 drops the last
// three.
void qiyu_view::resize(size_t n) {
    while (rows_.size() < n) {
        auto row = std::make_unique<qiyu_item>(template_->clone());
        list_->pushBackCustomItem(row->getResourceNode()->shared_from_this());
        rows_.push_back(std::move(row));
    }
    while (rows_.size() > n) {
        // The item leaves the widget before its qiyu_item is destroyed, because the item's buttons
        // still point to that object.
        list_->removeLastItem();
        rows_.pop_back();
    }
}

void qiyu_view::update(const std::vector<QiyuRecord>& list) {
    if (!list_ || !template_)
        return; // the missing part was logged when the list was built
    resize(list.size());
    // Kept rows are refilled too, as the entry behind an index may have changed. Index 0 becomes
    // position 1, the form the server messages use.
    for (size_t i = 0; i < list.size(); ++i)
        rows_[i]->update(list[i], int64_t(i) + 1);
}

void qiyu_view::update(const std::vector<FuchouRecord>& list) {
    if (!list_ || !template_)
        return;
    resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        rows_[i]->update(list[i], int64_t(i) + 1);
}

} // namespace app
