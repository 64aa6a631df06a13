/*
 * Turns drop records into icons and display names, and opens the game's dialogs on the notice
 * layer of the current scene. The icon and name lookups walk constant tables from the top; the
 * matching row either builds from the id passed in or supplies a fixed value. Most dialog
 * functions share one path: make the dialog, hand it its data, then let atCentre position it and
 * addToNotice attach it. Two reward lists live in process-wide state between a save call and a
 * later display call; displaying does not use them up, and resetKeptLists empties both.
 */
#include <functional>

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/models/model_bossManager.h"
#include "app/models/player/model_teamSnapshot.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "app/views/UI_Manager.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/dialogs/GoodsDialogs.h"
#include "app/views/dialogs/TeamDialogs.h"
#include "app/views/gameWorld/backpack/equip_screen.h"
#include "app/views/gameWorld/choose/heroscreen.h"
#include "app/views/gameWorld/friends/friends_dialogs.h"
#include "app/views/gameWorld/friends2/friends_dialog.h"
#include "app/views/gameWorld/friends2/team/teamUI.h"
#include "app/views/gameWorld/heros/heros_zhaomu.h"
#include "app/views/gameWorld/mail/mail_scrollview.h"
#include "app/views/gameWorld/market2/market_view.h"
#include "app/views/gameWorld/setting/setting_dialog.h"
#include "app/views/gameWorld/wujiang/wujiang_dialogs.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"

namespace app::UIManager {

namespace {
constexpr const char* kTag = "UIManager";

// The visible origin is added because the visible area need not start at (0, 0): origin (100, 0)
// with size 1280 x 720 gives (740, 360), not (640, 360).
engine::Vec2 centre() {
    auto* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2};
}

// The node must not be null, since its name is read for the log. Without an app or a scene the
// node is logged and left without a parent, so a pointer returned by a dialog function does not
// prove that the dialog is on screen.
void addToNotice(const engine::NodePtr& node) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (!scene) {
        engine::logError(kTag, "no current scene: ", node->getName(), " is not shown");
        return;
    }
    scene->addChildToLayer(LAYER_ID_NOTICE, node, 0);
}

// The template hands back the pointer with its own type, so callers that return the dialog need no
// cast. The dialog must not be null and should already hold its data, because it joins the scene
// here.
template <typename T> std::shared_ptr<T> atCentre(std::shared_ptr<T> dialog) {
    dialog->setPosition(centre());
    addToNotice(dialog);
    return dialog;
}

// ---------------------------------------------------------------- the drop tables

enum class IconKind { Hero, HeroLarge, HeroFragment, Equip, EquipFragment, Item, Fixed };
// A row is reached by its constant or by its text. Only Fixed rows read fixedId; the other kinds
// build from the id the caller passes.
struct DropIconRow {
    int constant; // 0: the row has only a text
    const char* text;
    IconKind kind;
    int fixedId; // the display row of the fixed kinds
};
// First match wins, in this order.
constexpr DropIconRow kDropIcons[] = {
    {eDT_Card, "卡片", IconKind::Hero, 0},
    {0, "大卡片", IconKind::HeroLarge, 0},
    {eDT_CardPiece, "碎片", IconKind::HeroFragment, 0},
    {eDT_Equip, "装备", IconKind::Equip, 0},
    {eDT_EquipPiece, "装备碎片", IconKind::EquipFragment, 0},
    {eDT_Item, "道具", IconKind::Item, 0},
    {eDT_Gold, "银两", IconKind::Fixed, 11013},
    {eDT_YuanBao, "元宝", IconKind::Fixed, 11015},
    {eDT_PlayerExp, "经验", IconKind::Fixed, 11006},
    {eDT_VipExp, "vip经验", IconKind::Fixed, 11001},
    {eDT_Stamina, "体力", IconKind::Fixed, 11003},
    {eDT_Vigour, "精力", IconKind::Fixed, 11002},
    {eDT_JiangHun, "将魂", IconKind::Fixed, 11005},
    {eDT_Shiqi, "士气", IconKind::Fixed, 11009},
    {eDT_GongXun, "功勋", IconKind::Fixed, 11019},
    {eDT_HeroExp, "经验池", IconKind::Fixed, 11023},
    {eDT_PeerageExp, "爵位经验", IconKind::Fixed, 11038},
    {0, "空白", IconKind::Fixed, 11024},
    {eDT_SmeltValue, "熔炼值", IconKind::Fixed, 11025},
};

// A kind that holds a constant is compared by that constant alone and its text is ignored. Rows
// with constant 0 can therefore be reached only by text, and a kind whose constant is 0 matches no
// row at all.
bool matches(const DropKind& kind, int constant, const char* text) {
    if (kind.constant)
        return constant != 0 && *kind.constant == constant;
    return kind.text == text;
}

// Tells where a name comes from: a config row found by id, or the table row itself.
enum class NameKind { Hero, Equip, Item, Fixed };
// Unlike the icon rows, these have no text column, so a drop kind known only by its text cannot be
// named from this table.
struct DropNameRow {
    int constant;
    NameKind kind;
    const char* name;
    int quality;
};
// A card and its fragment share a name kind, as do a piece of equipment and its fragment, so both
// show the plain name. The empty names and zero qualities belong to rows that look the values up
// by id; they are not read.
constexpr DropNameRow kDropNames[] = {
    {eDT_Card, NameKind::Hero, "", 0},
    {eDT_CardPiece, NameKind::Hero, "", 0},
    {eDT_Equip, NameKind::Equip, "", 0},
    {eDT_EquipPiece, NameKind::Equip, "", 0},
    {eDT_Item, NameKind::Item, "", 0},
    {eDT_Gold, NameKind::Fixed, "银两", 1},
    {eDT_YuanBao, NameKind::Fixed, "元宝", 4},
    {eDT_PlayerExp, NameKind::Fixed, "经验", 1},
    {eDT_VipExp, NameKind::Fixed, "VIP经验", 4},
    {eDT_Stamina, NameKind::Fixed, "体力", 1},
    {eDT_Vigour, NameKind::Fixed, "精力", 1},
    {eDT_JiangHun, NameKind::Fixed, "将魂", 1},
    {eDT_Shiqi, NameKind::Fixed, "士气", 1},
    {eDT_GongXun, NameKind::Fixed, "功勋", 1},
    {eDT_HeroExp, NameKind::Fixed, "经验", 1},
    {eDT_PeerageExp, NameKind::Fixed, "爵位经验", 1},
    {eDT_SmeltValue, NameKind::Fixed, "熔炼值", 1},
};

// An optional separates "nothing saved" from "an empty list saved", though both display functions
// show nothing in either case.
struct Kept {
    std::optional<RewardList> qiyu, jjc;
};
// The function-local static is built on the first call and then shared by the save, display, read
// and reset functions.
Kept& kept() {
    static Kept k;
    return k;
}
} // namespace

// The first matching row decides how the id is used. For eDT_Gold the id is ignored and goods icon
// 11013 is made; for the text "大卡片" the id is taken as a hero template and gives the large
// portrait. The result is null for an unmatched kind and for a hero fragment with id 0, so callers
// must check it.
std::shared_ptr<IconBase> CreateDropOutFrame(const DropKind& kind, int id) {
    for (const DropIconRow& row : kDropIcons) {
        if (!matches(kind, row.constant, row.text))
            continue;
        switch (row.kind) {
        case IconKind::Hero:
            return CreateAvatarPart(id);
        case IconKind::HeroLarge:
            return CreateAvatarLargePart(id);
        case IconKind::HeroFragment: {
            if (id == 0)
                return nullptr; // the universal fragment the game no longer has
            auto icon = CreateAvatarPart(id);
            icon->isFragment(true);
            return icon;
        }
        case IconKind::Equip:
            return CreateEquipAvatarPart(id);
        // Id 0 has no special meaning here, unlike for hero fragments; it goes on to the equip
        // icon like other ids.
        case IconKind::EquipFragment: {
            auto icon = CreateEquipAvatarPart(id);
            icon->isFragment(true);
            return icon;
        }
        case IconKind::Item:
            return createGoodsAvatarPart(id);
        case IconKind::Fixed:
            return createGoodsAvatarPart(row.fixedId);
        }
    }
    engine::logWarn(kTag, "未知类型", kind.describe());
    return nullptr;
}

std::shared_ptr<IconBase> CreateDropOutFrame_News(const DropKind& kind, int id) {
    engine::logInfo(kTag, "CreateDropOutFrame_News (kind ", kind.describe(), ", id ", id,
                    "): its detail views are not built");
    return nullptr;
}

// Only kinds with a constant are looked up. eDT_YuanBao gives {"元宝", 4} whatever the id is, while
// eDT_Card takes the name and star of the hero with that id.
DropName createDropName(const DropKind& kind, int id) {
    if (kind.constant) {
        for (const DropNameRow& row : kDropNames) {
            if (row.constant != *kind.constant)
                continue;
            switch (row.kind) {
            case NameKind::Hero:
                if (const HeroRow* hero = GetHeroTemplate(id))
                    return {hero->name, hero->star};
                // The kind is known but the id has no hero row: the name stays empty and no
                // warning is logged. The equip and item cases below end the same way.
                return {};
            case NameKind::Equip:
                if (const EquipRow* equip = GetEquipTemplate(id))
                    return {equip->name, equip->quality};
                return {};
            case NameKind::Item:
                if (const ItemRow* item = GetItemCfg(id))
                    return {item->name, item->quality};
                return {};
            case NameKind::Fixed:
                return {row.name, row.quality};
            }
        }
    }
    // Reached by a kind without a constant and by a constant that is not in the table.
    engine::logWarn(kTag, "未知类型", kind.describe());
    return {};
}

void createGoodsGet(const RewardList& list) {
    auto popup = std::make_shared<goods_get>();
    popup->update(list);
    atCentre(popup);
}

// Replaces whatever was saved before, and an empty optional clears the slot. The list is taken by
// value and moved in, so the caller's own copy is not shared.
void QiyuSave(std::optional<RewardList> list) {
    kept().qiyu = std::move(list);
}

// Shows the saved list without clearing it, so a second call shows it again.
void QiyuDisplay() {
    const std::optional<RewardList>& list = kept().qiyu;
    if (!list || list->empty())
        return;
    // The first entry alone picks the form. With num 300 the popup shows the whole list; with num
    // -300 only a bar with the amount 300 appears and later entries are not shown. Zero takes the
    // bar as well.
    if (list->front().num > 0) {
        createGoodsGet(*list);
        return;
    }
    // The stored loss is negative and the wording already says that silver was lost, so the sign
    // is turned before formatting.
    CreatePrompt_Bar("失去银两:" + iconNumberText(-list->front().num));
}

// This list has its own slot; saving it leaves the one from QiyuSave untouched.
void JJCSave(std::optional<RewardList> list) {
    kept().jjc = std::move(list);
}

// Has no branch for losses: a non-empty list opens the reward popup whatever the sign of its
// numbers.
void JJCDisplay() {
    const std::optional<RewardList>& list = kept().jjc;
    if (!list || list->empty())
        return;
    createGoodsGet(*list);
}

// Gives a reference to the slot itself, so a later save or reset changes what the holder sees.
// Copy the list if it must outlast that.
const std::optional<RewardList>& qiyu() {
    return kept().qiyu;
}
const std::optional<RewardList>& jjc() {
    return kept().jjc;
}

// Assigning a default value empties both slots in place, so references from qiyu() and jjc() stay
// valid and then read as empty.
void resetKeptLists() {
    kept() = {};
}

// ---------------------------------------------------------------- dialog shortcuts

void createMailDialog(const std::string& guid) {
    auto dialog = std::make_shared<legacy::mail_dialog>();
    dialog->update(guid);
    addToNotice(dialog); // at the layer's origin
}
// A mail record without a guid still opens the dialog, with an empty text in its place.
void createMailDialog(const Value& mail) {
    createMailDialog(mail.get("guid").asText(""));
}
void createFriendsDialog(const friends& friendRecord) {
    auto dialog = std::make_shared<friends_dialog>();
    dialog->update(friendRecord);
    atCentre(dialog);
}
void createFriendsDialog(const Value& friendRecord) {
    // A caller with a value table gives the name and GUID; the rest keeps the record's defaults.
    friends f;
    f.Name = friendRecord.get("Name").asText("");
    f.GUID = friendRecord.get("GUID").asText("");
    // The record carries the GUID in two fields, and both are filled so that code reading either
    // one finds it.
    f.guid = f.GUID;
    createFriendsDialog(f);
}
void createFriendsInviteDialog(const friends& applicant) {
    auto dialog = std::make_shared<legacy::friends_invite_dialog>();
    dialog->update(applicant);
    atCentre(dialog);
}
void createFriendsInviteDialog(const Value& player) {
    // A caller with a value table gives the name and GUID; the rest keeps the record's defaults.
    friends f;
    f.Name = player.get("Name").asText("");
    f.GUID = player.get("GUID").asText("");
    f.guid = f.GUID;
    createFriendsInviteDialog(f);
}
void createFriendsMailDialog(const Value& addressee) {
    auto dialog = std::make_shared<friends_send_mail>();
    const Value guid = addressee.get("GUID");
    // This only warns. The dialog still opens, with an empty GUID as its addressee.
    if (!guid.isText())
        engine::logWarn(kTag, "a mail dialog for a record without a GUID: the mail goes to no one");
    dialog->update(guid.asText(""));
    atCentre(dialog);
}
void createSettingDialog() {
    atCentre(std::make_shared<setting_dialog>());
}
// Also reached from the boss model, through the opener that UIManager::load registers.
void createBossDialog(int64_t k) {
    auto dialog = std::make_shared<trial_boss_dialog>();
    dialog->update(k);
    atCentre(dialog);
}
void createZhaomuDialog(const Value& choices) {
    // The older recruit dialog, centred on the notice layer at once, without an animation.
    auto dialog = std::make_shared<heros_zhaomu_dialog>(choices);
    // Without a resource node the size counts as zero, and the dialog's own position then lands on
    // the centre point.
    const engine::Size size = dialog->getResourceNode() ? dialog->getResourceNode()->getContentSize() : engine::Size{};
    // Half the content size is taken off, so that the content rather than its corner is centred:
    // 600 x 400 around (640, 360) is placed at (340, 160). This is why atCentre is not used here.
    dialog->setPosition(centre() - engine::Vec2{size.width / 2, size.height / 2});
    addToNotice(dialog);
}
// The piece is only read during the call. A null piece is logged and gives a null dialog, so
// callers that keep the result must check it.
std::shared_ptr<GameDialog> createEquipDialog(const equipment* piece, const Value& fromTeam) {
    if (!piece) {
        engine::logError(kTag, "createEquipDialog without a piece: nothing opens");
        return nullptr;
    }
    auto dialog = std::make_shared<backpack_equip_dialog>();
    dialog->update(*piece);
    dialog->duiwu(fromTeam);
    return atCentre(dialog);
}
void createGoodsDialog(const Value& goods) {
    auto dialog = std::make_shared<backpack_goods_dialog>();
    dialog->update(goods);
    const Value preview = goods.get("isPreview");
    // Only a real boolean true switches the preview on. A missing field, a number or a text leaves
    // the dialog in its default state.
    if (preview.isBool() && preview.asBool())
        dialog->isPreview(true);
    atCentre(dialog);
}
void createGoodsSaleDialog(const Value& entry) {
    auto dialog = std::make_shared<backpack_goods_sale_dialog>();
    dialog->update(entry);
    atCentre(dialog);
}
void createGoodsUseDialog(const Value& entry) {
    auto dialog = std::make_shared<backpack_goods_use_dialog>();
    dialog->update(entry);
    atCentre(dialog);
}
void createFragmentFjDialog(const Value& entry) {
    auto dialog = std::make_shared<wujiang_fragment_dialog>();
    dialog->update(entry);
    atCentre(dialog);
}
void createMarketBuyDialog(const Value& row) {
    auto dialog = std::make_shared<market_dialog>();
    dialog->update(row);
    atCentre(dialog);
}
void createWujiangScreenDialog() {
    atCentre(std::make_shared<wujiang_screen>());
}
void createChooseScreenDialog() {
    atCentre(std::make_shared<heroscreen>());
}
void createAtlasDialog(const Value& hero) {
    auto dialog = std::make_shared<atlas_dialog>();
    dialog->update(hero);
    atCentre(dialog);
}
void createEquipScreenDialog() {
    atCentre(std::make_shared<equip_screen>());
}
std::shared_ptr<teamUI> createFriendTeamDialog(const Value& record) {
    std::optional<friends> f = readFriendTeamRecord(record);
    // When the record yields no friend, no view is made and the caller gets null.
    if (!f)
        return nullptr;
    auto view = std::make_shared<teamUI>();
    view->update(*f);
    return atCentre(view);
}

} // namespace app::UIManager
