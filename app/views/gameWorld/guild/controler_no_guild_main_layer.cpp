/*
 * Shows a player without a guild the list of guilds, with apply and cancel buttons, and opens the
 * creation dialog over it. Network events feed the list: a guild list message replaces `list_` and
 * restarts the lazy pages, while an apply or cancel reply marks one entry and swaps that row's
 * buttons. A tap finds its entry through the button's tag and only sends a request. The layer owns
 * the list controller and at most one dialog, and the popup mask is shown as long as that dialog
 * is open.
 */
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/net/GuildRequests.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/guild/controler_guild_create_node.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kListOwner = "controler_no_guild_juntuan_zhanshi";
constexpr const char* kLayerOwner = "controler_no_guild_main_layer";

// Anything but a table is replaced by an empty value, so the handlers can read fields without
// checking. It is static because a reference to it is returned.
const Value& msgDataOf(engine::EventCustom& e) {
    static Value none;
    const Value& payload = usedata(e);
    return payload.isTable() ? payload : none;
}

} // namespace

// ---------------------------------------------------------------- the guild list

controler_no_guild_juntuan_zhanshi::controler_no_guild_juntuan_zhanshi(engine::Node* view)
    : view_(view), list_(Value::table()) {
    auto* listView = base::needAs<engine::ui::ListView>(view_, "ListView", kListOwner);
    engine::Node* templ = base::need(view_, "ListView_itemTempleate", kListOwner);
    if (templ) {
        // The template's buttons carry the handlers; every row copies them and is told apart by
        // the entry index its buttons carry.
        for (const auto& [name, join] : {std::pair{"btn_join", true}, std::pair{"btn_cancel_join", false}}) {
            auto* button = base::needAs<engine::ui::Widget>(templ, name, kListOwner);
            if (!button)
                continue;
            const bool isJoin = join;
            button->addTouchEventListener([this, isJoin](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
                // Every touch event goes to the touch gate, and its answer alone decides whether
                // the tap counts.
                if (globalTouchEvent(*w, int(t)))
                    onRowButton(w, isJoin);
            });
        }
        // Cloned after the handlers are attached, or the rows would come without them, and before
        // the original is hidden, so the copy does not take over the hidden state.
        if (listView)
            listView->setItemModel(templ->clone());
        templ->setVisible(false);
    }
    // Made even when the list view is missing, so the message handlers can use pages_ without a
    // null check; it also has to exist before they are registered below.
    pages_ = std::make_unique<LazyListPages>(listView, [this](engine::Node* row, int index) { fillRow(row, index); });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_GET_GUILD_LIST),
                     [this](engine::EventCustom& e) { onList(msgDataOf(e).get("msgData")); }),
        mainpage::on(
            "net", std::to_string(MSG_MS2C_GUILD_JOIN),
            [this](engine::EventCustom& e) { onApplyChanged(msgDataOf(e).get("msgData"), eGUILD_ApplySucced, 1); }),
        mainpage::on(
            "net", std::to_string(MSG_MS2C_QUXIAO_SHENQING),
            [this](engine::EventCustom& e) { onApplyChanged(msgDataOf(e).get("msgData"), eGUILD_QuxiaoSucced, 0); }),
    }));
    listeners_.removeOnExit(view_);
}

// An absent guildList is taken as an empty list without a log; a value of another type is logged
// and also leaves the list empty.
void controler_no_guild_juntuan_zhanshi::onList(const Value& msgData) {
    const Value guildList = msgData.get("guildList");
    if (!guildList.isNone() && !guildList.isTable()) {
        engine::logError(kListOwner, "a guild list whose guildList is a ", guildList.typeName(),
                         ": the list shows no guild");
    }
    // A clone, because onApplyChanged() later writes into the entries and should not alter the
    // message's own data. It is stored before the reset, which fills the first page from it
    // through entry().
    list_ = guildList.isTable() ? guildList.clone() : Value::table();
    pages_->reset(list_.length());
}

// Serves both replies: `success` is the result code that counts for the message and `isApply` the
// state it leads to. Any other result changes nothing here.
void controler_no_guild_juntuan_zhanshi::onApplyChanged(const Value& msgData, ResultCode success, int64_t isApply) {
    if (msgData.get("result").asInt(-1) != success)
        return;
    const std::string guid = msgData.get("guid").asText("");
    for (int i = 1; size_t(i) <= list_.length(); ++i) {
        Value e = list_.get(i);
        if (e.get("id").asText("") != guid)
            continue;
        e.set("isApply", double(isApply));
        // The guild may be further down than the pages made so far: with 10 rows present, entry 14
        // has none, and there are no buttons to switch yet.
        if (engine::Node* row = pages_->rowOf(i))
            showButtons(row, isApply != 0);
        return;
    }
    engine::logInfo(kListOwner, "an application reply for guild ", guid,
                    ", which the list does not hold: no row changes");
}

// Indexes run from 1. Outside the list the result is an empty value, which onRowButton()
// recognises because it is not a table.
Value controler_no_guild_juntuan_zhanshi::entry(int index) const {
    return index >= 1 && size_t(index) <= list_.length() ? list_.get(index) : Value();
}

void controler_no_guild_juntuan_zhanshi::fillRow(engine::Node* row, int index) {
    const Value e = entry(index);
    base::setText(base::need(row, "name", kListOwner), e.get("name").asText(""));
    base::setText(base::need(row, "junTuanZhang_value", kListOwner), e.get("managerName").asText(""));
    base::setText(base::need(row, "faZhanDu_value", kListOwner), std::to_string(e.get("faZhanDu").asInt()));
    base::setText(base::need(row, "memberNum_value", kListOwner),
                  std::to_string(e.get("memberCurNum").asInt()) + "/" + std::to_string(e.get("memberMaxNum").asInt()));
    base::setText(base::need(row, "xuanYan_value", kListOwner), e.get("declaration").asText(""));
    // The handlers were copied from the template and receive only the button, so the button itself
    // must carry the index; the row's own tag would not reach them.
    for (const char* name : {"btn_join", "btn_cancel_join"})
        if (engine::Node* b = base::need(row, name, kListOwner))
            b->setTag(index);
    showButtons(row, e.get("isApply").asInt() != 0);
}

// Exactly one of the two buttons is visible, depending on whether an application is pending. `row`
// must not be null.
void controler_no_guild_juntuan_zhanshi::showButtons(engine::Node* row, bool applied) {
    base::setVisible(row->findByName("btn_join"), !applied);
    base::setVisible(row->findByName("btn_cancel_join"), applied);
}

void controler_no_guild_juntuan_zhanshi::onRowButton(engine::ui::Widget* button, bool join) {
    const Value e = entry(button->getTag());
    if (!e.isTable()) {
        engine::logError(kListOwner, "a row button carries entry ", button->getTag(), ", which the list does not hold");
        return;
    }
    // The two requests identify the guild differently: joining sends its name, cancelling its id.
    // The buttons stay as they are until the reply reaches onApplyChanged().
    AudioManager::playButton();
    if (join)
        sendGuildJoin(e.get("name").asText(""));
    else
        sendQuxiaoShenqing(e.get("id").asText(""));
}

// ---------------------------------------------------------------- the layer

controler_no_guild_main_layer::controler_no_guild_main_layer(engine::NodePtr root)
    : GuildLayer(std::move(root), kLayerOwner) {
    fitGuildLayerToScreen(root_.get());
    engine::Node* background = base::need(root_.get(), "background", kLayerOwner);
    // Without this node the layer has no list controller, but its exit and creation buttons are
    // still bound.
    if (engine::Node* listNode = base::need(background, "juntuan_zhanshi", kLayerOwner))
        list_ = std::make_unique<controler_no_guild_juntuan_zhanshi>(listNode);
    mask_ = base::need(root_.get(), "popup_mask", kLayerOwner);
    dialogPos_ = base::need(root_.get(), "createGuildPanlePos", kLayerOwner);
    // The mask starts hidden and is shown only along with the dialog.
    base::setVisible(mask_, false);
    bindExit(background);
    base::bindButton(background, "createGuildButton", kLayerOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        openCreateDialog();
    });
}

// Defined here, where controler_guild_create_node is a complete type, as deleting the dialog
// through its unique_ptr requires.
controler_no_guild_main_layer::~controler_no_guild_main_layer() = default;

void controler_no_guild_main_layer::openCreateDialog() {
    // One dialog at a time: a second request while it is open is ignored, so no dialog is replaced
    // with its view still in the scene.
    if (dialog_)
        return;
    engine::NodePtr node = createViewWithLayout(kGuildCreateLayout);
    if (!node) {
        engine::logError(kLayerOwner, "the creation dialog's layout ", kGuildCreateLayout,
                         " is missing: no dialog opens");
        return;
    }
    dialog_ = std::make_unique<controler_guild_create_node>(node);
    dialog_->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
        // Closing destroys the dialog together with its stored callback while this very handler
        // runs; that works because fire() calls a copy.
        if (event == "exit")
            closeCreateDialog();
    });
    // The position node is optional: without it the dialog hangs directly on the root.
    if (dialogPos_)
        dialogPos_->addChild(node);
    else
        root_->addChild(node);
    base::setVisible(mask_, true);
}

void controler_no_guild_main_layer::closeCreateDialog() {
    if (!dialog_)
        return;
    // The dialog's exit handler is running: the engine keeps the pressed widget, and the dialog
    // reads nothing of itself after its report.
    if (engine::Node* v = dialog_->getView())
        v->removeFromParent();
    dialog_.reset();
    base::setVisible(mask_, false);
}

} // namespace app
