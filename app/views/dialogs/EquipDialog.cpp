/*
 * Shows one piece of equipment and sends the requests that raise it. The piece is held only as
 * guid_: update stores it, and refresh looks the record up again for each redraw, whether it comes
 * from update or from the "updatePanel" event. drawPiece fills the panels of all four views at
 * once, so showView only switches visibility and never has to draw. The operations send a request
 * and leave the drawn values alone until the next redraw. The lock check boxes are the sole store
 * of the locks, read back by lockedRows for both the prices and the wash request.
 */
#include "app/views/dialogs/EquipDialog.h"

#include <cmath>
#include <cstdio>

#include "app/models/player/model_user.h"
#include "app/net/ItemRequests.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/itemsCfg.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {

constexpr const char* kOwner = "backpack_equip_dialog";
constexpr int kStrengthenStone = 90002; // eSTID_Euip_SS
constexpr int kUpgradeStone = 90003;    // eSTID_Euip_US
constexpr engine::Color3B kLargest{255, 90, 0}, kPlain{255, 255, 255};
// The order must match the values array in drawOffRows, which picks a label by the index of
// off_attr_1 to off_attr_5.
constexpr const char* kOffLabels[backpack_equip_dialog::kRows] = {"物攻加成", "法攻加成", "生命加成", "物防加成",
                                                                  "法防加成"};

// A type without an entry in AttrType is shown as its number, so an unknown attribute still gets a
// readable row.
std::string attrName(int type) {
    auto it = AttrType().find(type);
    return it == AttrType().end() ? std::to_string(type) : it->second;
}

int64_t held(int id) {
    return MAIN_PLAYER().getGoodsManager().getCount(id);
}

// "%6.2f%%" of the fraction times 100 (0.05 gives "  5.00%").
std::string extraText(const std::string& attr) {
    // Text that strtod can't read counts as 0 and shows "  0.00%". snprintf cuts anything longer
    // than the buffer instead of writing past it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f%%", std::strtod(attr.c_str(), nullptr) * 100);
    return buf;
}

} // namespace

// Builds the dialog without a piece: guid_ is first set by update, which the opener calls
// afterwards. The two stone icons don't depend on the piece, so they are made once here and
// drawPiece leaves them alone.
backpack_equip_dialog::backpack_equip_dialog()
    : GameDialog("backpack_equip_dialog", "ui_instance/backpack/backpack_equip_dialog") {
    strengthenStone_ = UIManager::CreateDropOutFrame("道具", kStrengthenStone);
    upgradeStone_ = UIManager::CreateDropOutFrame("道具", kUpgradeStone);
    bag::putIcon(base::need(part("panel_ctrl_strengthen"), "icon_stone", kOwner), strengthenStone_);
    bag::putIcon(base::need(part("panel_ctrl_upgrade"), "icon_stone", kOwner), upgradeStone_);
    wire();
    wireLocks();
    // The callback captures the bare this, so the listener must not outlive the dialog;
    // removeOnExit ties its removal to the dialog leaving the scene.
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("backpack_ctrl", "updatePanel", [this](engine::EventCustom&) { refresh(); })}));
    listeners_.removeOnExit(this);
    showView(View::Main);
    duiwu(Value());
    popOut([this] { onOpened(); });
}

engine::Node* backpack_equip_dialog::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

// Buttons bound with bindButton play their own sound in the handler, while those bound with
// bindSounded leave it to the helper. The handlers capture this and read guid_ at the moment of
// the tap, so they act on whatever piece update set last.
void backpack_equip_dialog::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        bag::guideReaction("click_zhuangbeiinfo_exit");
        AudioManager::playButton();
        close();
    });
    bag::bindSounded(root, "button_back", kOwner, [this] { showView(View::Main); });
    bag::bindSounded(root, "button_xilian", kOwner, [this] { showView(View::Wash); });
    bag::bindSounded(root, "button_qianghua", kOwner, [this] { showView(View::Strengthen); });
    bag::bindSounded(root, "button_shengjie", kOwner, [this] {
        bag::guideReaction("zhuangbeiinfo_choose_shengjie");
        showView(View::Upgrade);
    });
    bag::bindSounded(root, "button_genghuan", kOwner, [this] { report("button_genghuanClicked"); });
    bag::bindSounded(root, "button_xiexia", kOwner, [this] { report("button_xiexiaClicked"); });
    base::bindButton(root, "button_strengthen", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playSoundByKey("upgradeButton");
        strengthen();
    });
    base::bindButton(root, "button_wash", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playSoundByKey("xilianButton");
        wash(0);
    });
    base::bindButton(root, "button_adv_wash", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playSoundByKey("xilianButton");
        wash(1);
    });
    bag::bindSounded(root, "button_swap", kOwner, [this] { sendEquipSwap(guid_); });
    bag::bindSounded(root, "button_upgrade", kOwner, [this] {
        bag::guideReaction("zhuangbeiinfo_choose_shengjie_ok");
        upgrade();
    });
}

// A tick sends nothing. It only changes the prices, so just those are redrawn; the rows themselves
// go out with the next wash request.
void backpack_equip_dialog::wireLocks() {
    engine::Node* wash = part("panel_attr_wash");
    for (int k = 1; k <= kRows; ++k)
        if (auto* box = base::needAs<engine::ui::CheckBox>(wash, "checkbox_lock" + std::to_string(k), kOwner))
            box->addEventListener([this](engine::ui::Widget*, engine::ui::CheckBox::EventType) {
                AudioManager::playButton();
                drawWashPrices();
            });
}

// Without a callback the tap has no effect beyond its sound. The event carries an empty Value, so
// the owner reads the piece from guid() of the dialog it is handed.
void backpack_equip_dialog::report(const char* event) {
    if (callBack_)
        callBack_(this, event, Value());
}

void backpack_equip_dialog::duiwu(const Value& flag) {
    // isBool is tested first so that asBool is only reached for a Value that holds a bool.
    const bool show = flag.isBool() && flag.asBool();
    bag::setVisible(part("button_genghuan"), show);
    bag::setVisible(part("button_xiexia"), show);
}

// Main, Strengthen and Upgrade share the main name and attribute panels and differ in the control
// panel alone; Wash has its own set of all three. The locks aren't touched here, so leaving the
// wash view and coming back keeps the ticks.
void backpack_equip_dialog::showView(View v) {
    view_ = v;
    const bool washing = v == View::Wash;
    bag::setVisible(part("panel_name_main"), !washing);
    bag::setVisible(part("panel_attr_main"), !washing);
    bag::setVisible(part("panel_name_wash"), washing);
    bag::setVisible(part("panel_attr_wash"), washing);
    bag::setVisible(part("panel_ctrl_main"), v == View::Main);
    bag::setVisible(part("panel_ctrl_strengthen"), v == View::Strengthen);
    bag::setVisible(part("panel_ctrl_wash"), washing);
    bag::setVisible(part("panel_ctrl_upgrade"), v == View::Upgrade);
    bag::setVisible(part("button_back"), v != View::Main);
}

// Gives the rows in ascending order, counted from 1: with the first and third boxes ticked the
// result is {1, 3}. A missing panel or box counts as not ticked.
std::vector<int64_t> backpack_equip_dialog::lockedRows() const {
    std::vector<int64_t> rows;
    engine::Node* wash = part("panel_attr_wash");
    for (int k = 1; k <= kRows; ++k)
        if (auto* box = wash ? wash->findByNameAs<engine::ui::CheckBox>("checkbox_lock" + std::to_string(k)) : nullptr;
            box && box->isSelected())
            rows.push_back(k);
    return rows;
}

// ---------------------------------------------------------------- drawing

void backpack_equip_dialog::update(const equipment& piece) {
    // Only the GUID is taken from the argument. What gets drawn is the manager's record of that
    // GUID, so a piece that the manager doesn't hold isn't drawn even though it was passed in.
    guid_ = piece.getGUID();
    refresh();
}

void backpack_equip_dialog::refresh() {
    // The pointer is used within this call only and never stored, since the manager may replace or
    // free its records between redraws. When the lookup fails guid_ is kept, so a later event
    // tries again.
    const equipment* piece = MAIN_PLAYER().getEquipManager().getEquipByGuid(guid_);
    if (!piece) {
        engine::logWarn(bag::kTag, "equipment dialog: piece ", guid_, " is no longer held; it stays as drawn");
        return;
    }
    drawPiece(*piece);
}

void backpack_equip_dialog::drawPiece(const equipment& piece) {
    const EquipRow& row = piece.row();
    // The icon is rebuilt at each redraw. The old one's armature has to go while icon_ still
    // points to it, because the next assignment drops this reference.
    if (icon_)
        icon_->removeArmature();
    icon_ = UIManager::CreateDropOutFrame("装备", piece.id);
    // Level 0 is passed as no level at all, not as the number 0.
    if (icon_)
        icon_->setUPLV(piece.mainlevel > 0 ? std::optional<int>(piece.mainlevel) : std::nullopt);
    bag::putIcon(part("icon"), icon_);
    bag::setText(part("text_lv"), std::to_string(row.lv));

    engine::Node* name = part("panel_name_main");
    bag::setText(base::need(name, "text_name", kOwner), row.name, bag::qualityColour(row.quality));
    bag::setText(base::need(name, "text_type", kOwner), EquipConfig_getEquipmentTypeName(piece.id));
    bag::setText(base::need(name, "text_score", kOwner),
                 std::to_string(piece.getZhanDouLiMain() + piece.getZhanDouLiOff()));

    engine::Node* attr = part("panel_attr_main");
    bag::setText(base::need(attr, "text_main_name", kOwner), attrName(row.main_attr_type));
    bag::setText(base::need(attr, "text_main_value", kOwner), std::to_string(piece.getMainAttr()));
    drawOffRows(attr, piece, false);
    drawExtras(piece);

    // The swap price is the equipment level times 10000, so a level 40 piece shows 400000. The
    // level is that of the config row, not the strengthening level.
    bag::setText(base::need(part("panel_name_wash"), "text_swap_price", kOwner), std::to_string(row.lv * 10000));
    drawOffRows(part("panel_attr_wash"), piece, true);
    drawStrengthen(piece);
    drawUpgrade(piece);
    // Only quality 6 offers the way into the Upgrade view, although drawUpgrade has filled its
    // panel for every piece.
    bag::setVisible(base::need(part("panel_ctrl_main"), "button_shengjie", kOwner), row.quality == 6);
    drawWashPrices();
}

// Serves both the main and the wash panel, which use the same node names; only the wash panel has
// lock boxes. Attributes of zero or less are left out and the rest move up. With values 0, 120, 0,
// 300, 120, row 1 shows the second label with 120, row 2 the fourth with 300 in the highlight
// colour, and row 3 the fifth with 120. A row number is therefore not an attribute index.
void backpack_equip_dialog::drawOffRows(engine::Node* panel, const equipment& piece, bool withLocks) {
    const int64_t values[kRows] = {piece.off_attr_1, piece.off_attr_2, piece.off_attr_3, piece.off_attr_4,
                                   piece.off_attr_5};
    const int64_t largest = piece.getLargestOff();
    int shown = 0;
    for (int a = 0; a < kRows; ++a) {
        if (values[a] <= 0)
            continue;
        ++shown;
        const std::string k = std::to_string(shown);
        // Equal values that tie for the largest are all highlighted.
        const engine::Color3B colour = values[a] == largest ? kLargest : kPlain;
        bag::setText(base::need(panel, "text_off_name" + k, kOwner), kOffLabels[a]);
        bag::setText(base::need(panel, "text_off_value" + k, kOwner), std::to_string(values[a]), colour);
    }
    // Runs over every row, not just the filled ones, because an earlier draw may have shown more
    // rows than this piece needs.
    for (int r = 1; r <= kRows; ++r) {
        const std::string k = std::to_string(r);
        bag::setVisible(base::need(panel, "text_off_name" + k, kOwner), r <= shown);
        bag::setVisible(base::need(panel, "text_off_value" + k, kOwner), r <= shown);
        if (withLocks)
            bag::setVisible(base::need(panel, "checkbox_lock" + k, kOwner), r <= shown);
    }
}

void backpack_equip_dialog::drawExtras(const equipment& piece) {
    engine::Node* attr = part("panel_attr_main");
    if (piece.other_attr.size() > size_t(kRows))
        engine::logWarn(bag::kTag, "equipment dialog: piece ", piece.guid, " has ", piece.other_attr.size(),
                        " extra attributes; the first ", kRows, " are shown");
    for (int r = 1; r <= kRows; ++r) {
        const std::string k = std::to_string(r);
        engine::Node* name = base::need(attr, "text_extra_name" + k, kOwner);
        engine::Node* value = base::need(attr, "text_extra_value" + k, kOwner);
        // Rows count from 1 and the vector from 0. This test also guards the index below: with two
        // extras, rows 1 and 2 read elements 0 and 1, and rows 3 to 5 are hidden before any
        // access.
        const bool shown = size_t(r) <= piece.other_attr.size();
        bag::setVisible(name, shown);
        bag::setVisible(value, shown);
        if (!shown)
            continue;
        const EquipExtraAttr& extra = piece.other_attr[size_t(r - 1)];
        bag::setText(name, attrName(extra.type_));
        bag::setText(value, extraText(extra.attr));
    }
}

void backpack_equip_dialog::drawStrengthen(const equipment& piece) {
    engine::Node* panel = part("panel_ctrl_strengthen");
    const EquipStrengthenRow* next = GetEquipStrengthenCfg(piece.mainlevel);
    // The config row is looked up by the present level and holds the cost of the next step. At the
    // top level, or when there is no such row, the need is 0, so 12 held stones show as "12/0".
    const int needed = piece.mainlevel < kTopStrengthenLevel && next ? next->num : 0;
    bag::setText(base::need(panel, "text_stone", kOwner),
                 std::to_string(held(kStrengthenStone)) + "/" + std::to_string(needed));
    bag::setText(base::need(panel, "text_strengthen_price", kOwner), std::to_string(piece.row().strengthen_price));
}

void backpack_equip_dialog::drawUpgrade(const equipment& piece) {
    engine::Node* panel = part("panel_ctrl_upgrade");
    const EquipRow& row = piece.row();
    // A piece without a target to rise to shows a need of 0, whatever stone number its row
    // carries.
    const int needed = row.up_stairs_target.empty() ? 0 : row.up_stairs_item_num;
    bag::setText(base::need(panel, "text_stone", kOwner),
                 std::to_string(held(kUpgradeStone)) + "/" + std::to_string(needed));
    bag::setText(base::need(panel, "text_upgrade_price", kOwner), std::to_string(row.lv * 10000));
}

// Each lock adds 10 to the advanced price, which starts at 10: two locks give 30 there and 20 as
// the lock price. The plain price depends on the player's level alone, 35000 at level 35. Without
// locks the lock price and its currency sign are hidden.
void backpack_equip_dialog::drawWashPrices() {
    engine::Node* panel = part("panel_ctrl_wash");
    const int64_t n = int64_t(lockedRows().size());
    bag::setText(base::need(panel, "text_wash_price", kOwner),
                 std::to_string(MAIN_PLAYER().getBaseAttr().getLv() * 1000));
    bag::setText(base::need(panel, "text_adv_price", kOwner), std::to_string(10 + 10 * n));
    bag::setText(base::need(panel, "text_lock_price", kOwner), std::to_string(10 * n));
    bag::setVisible(base::need(panel, "text_lock_price", kOwner), n > 0);
    bag::setVisible(base::need(panel, "text_lock_price_currency", kOwner), n > 0);
}

// ---------------------------------------------------------------- operations

void backpack_equip_dialog::strengthen() {
    const equipment* piece = MAIN_PLAYER().getEquipManager().getEquipByGuid(guid_);
    if (!piece) {
        engine::logWarn(bag::kTag, "strengthen: piece ", guid_, " is no longer held; nothing sent");
        return;
    }
    // Level 8 is the last that still sends a request; from 9 on the player gets a prompt instead.
    if (piece->mainlevel >= kTopStrengthenLevel) {
        UIManager::CreatePrompt_Bar("已达到最高强化等级");
        return;
    }
    sendEquipStrengthen(guid_);
}

// Mode 1 sets the advanced flag and any other value means a plain wash. The locked rows are read
// at the tap and sent in both cases.
void backpack_equip_dialog::wash(int64_t mode) {
    sendEquipWash(guid_, mode == 1, lockedRows());
}

void backpack_equip_dialog::upgrade() {
    const equipment* piece = MAIN_PLAYER().getEquipManager().getEquipByGuid(guid_);
    // The null test has to come first, as the row is reached through the piece. Both cases end
    // silently.
    if (!piece || piece->row().up_stairs_item_num == 0)
        return;
    sendEquipUpgrade(guid_);
}

// Runs as the callback of popOut, once the opening is over. The places of the three guide buttons
// are published before the reaction that tells the guide the dialog is there.
void backpack_equip_dialog::onOpened() {
    engine::Node* root = getResourceNode();
    bag::publishGuide("beibao_zhuangbeiinfo_eixt", base::need(root, "button_exit", kOwner), {27, 30}, 50, 50);
    bag::publishGuide("zhuangbei_info_shengjie", base::need(root, "button_shengjie", kOwner), {70, 24}, 50, 50);
    bag::publishGuide("zhuangbei_info_shengjie_ok", base::need(root, "button_upgrade", kOwner), {70, 24}, 50, 50);
    bag::guideReaction("zhuangbei_click_item_1");
}

void backpack_equip_dialog::close() {
    // The base class sets closing_, so it is only read here; a second call must not reach the icon
    // again while the dialog is fading.
    if (closing_)
        return;
    // The quality glow of orange and red pieces loops: it goes before the fade.
    if (icon_)
        icon_->removeArmature();
    GameDialog::close();
}

} // namespace app
