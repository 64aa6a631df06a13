// Icons, drop tables, the game dialogs and the kept reward lists of the UI manager, on a client
// started the way it starts (the update scene shown, then the loading stage).
#include <gtest/gtest.h>

#include <array>

#include "../prompts/PromptsFixture.h"
#include "app/client/AutoPlayTouch.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/model_bossManager.h"
#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/dialogs/GoodsDialogs.h"
#include "app/views/gameWorld/heros/heros_zhaomu.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using namespace app;

// Drives the UI manager through its factories on a loaded client and checks the nodes, pictures
// and texts that come out. The helpers pick ids from the loaded tables by quality or star, and
// read an icon's children by their layout names, so the checks see what is drawn. Dialog tests
// open, settle, look on the notice layer by name, press a button and look again. The last tests
// push markup into a rich-text list and compare its lines with literal values.
class UiServicesTest : public prompttest::PromptTest {
protected:
    // The base set-up comes first, then the tables are loaded. A fatal failure here keeps the test
    // body from running, so no helper scans an empty hero table.
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        ASSERT_FALSE(heroConfig().empty());
    }
    static std::string image(const IconBase& icon, const char* child) {
        auto* img = icon.getResourceNode()->getChildByNameAs<engine::ui::ImageView>(child);
        return img ? img->getImage().name : "<none>";
    }
    // The pointer belongs to the icon's node tree and can be null. Callers use it within the same
    // expression, while the icon is alive.
    static engine::ui::Text* label(const IconBase& icon, const char* child) {
        return icon.getResourceNode()->getChildByNameAs<engine::ui::Text>(child);
    }
    // True means that the child exists and its own visible flag is set. False covers a hidden
    // child and a missing one alike; that the names exist is checked by the layout test further
    // down.
    static bool shown(const IconBase& icon, const char* child) {
        engine::Node* n = icon.getResourceNode()->getChildByName(child);
        return n && n->isVisible();
    }
    // Counts what hangs in Panel_2, the holder of the quality effect on equipment icons. An icon
    // without that panel counts as 0.
    static size_t effects(const IconBase& icon) {
        engine::Node* holder = icon.getResourceNode()->getChildByName("Panel_2");
        return holder ? holder->getChildrenCount() : 0;
    }
    // The first template of the table with that quality (equipment) or star (heroes).
    // A piece held by the equipment manager, for the equipment dialog.
    static const equipment* heldPiece() {
        EquipParams p;
        p.guid = "{ui-services-piece}";
        // The first row of the table will do, because the dialog tests check buttons and placement
        // and not the piece's values.
        p.id = EquipConfig().begin()->first;
        MAIN_PLAYER().getEquipManager().addEqu(p);
        // The piece is fetched back by its guid, so the dialogs get the manager's own object and
        // not the local parameters.
        return MAIN_PLAYER().getEquipManager().getEquipByGuid(p.guid);
    }
    // Scans in table order and returns the first match. 0 stands for "no such quality", which lets
    // a caller test several ids at once with &&.
    static int equipOfQuality(int q) {
        for (auto& [id, row] : EquipConfig())
            if (row.quality == q)
                return id;
        return 0;
    }
    // Heroes whose bigID has no role row are passed over, because the icon test reads the role row
    // of the chosen hero directly. 0 again means that none was found.
    static int heroOfStar(int star) {
        for (auto& [id, row] : heroConfig())
            if (row.star == star && ResIDConfig().getConfig_role(row.bigID))
                return id;
        return 0;
    }
};

// ---------------------------------------------------------------- icons

TEST_F(UiServicesTest, HeroIconsFallBackAndCountTheirLabels) {
    // Id 0 names no hero, so the icon takes the gray frame and the heroicon0 picture, with both
    // labels and the fragment mark hidden.
    auto empty = UIManager::CreateAvatarPart(0);
    EXPECT_EQ(image(*empty, "bg"), "icon/heros/cardframe_gray_small.png");
    EXPECT_EQ(image(*empty, "icon"), "icon/heros/heroicon0_small.png");
    EXPECT_FALSE(shown(*empty, "count"));
    EXPECT_FALSE(shown(*empty, "count_0"));
    EXPECT_FALSE(shown(*empty, "Image_1"));

    const int id = heroOfStar(4);
    ASSERT_NE(id, 0);
    auto hero = UIManager::CreateAvatarPart(id);
    const HeroRow* row = GetHeroTemplate(id);
    // Star and frame share one scale here: a hero of star 4 takes both the frame and its guide
    // from cardframe row 4, while the portrait comes from the role row under bigID.
    EXPECT_EQ(image(*hero, "bg"), ResIDConfig().getConfig_cardframe(4)->smallFrameImage);
    EXPECT_EQ(image(*hero, "guide"), ResIDConfig().getConfig_cardframe(4)->smallFrameImageGuide);
    EXPECT_EQ(image(*hero, "icon"), ResIDConfig().getConfig_role(row->bigID)->smelliconImage);
    hero->setCount(7);
    EXPECT_EQ(label(*hero, "count")->getString(), "x7");
    // The order matters: the first 0 meets a hidden label, 5 shows it, and the second 0 meets a
    // visible one. Equipment icons differ, since a level of 0 hides the label there.
    hero->setUPLV(0);
    EXPECT_FALSE(shown(*hero, "count_0")) << "level 0 leaves the label alone";
    hero->setUPLV(5);
    EXPECT_EQ(label(*hero, "count_0")->getString(), "+5");
    hero->setUPLV(0);
    EXPECT_TRUE(shown(*hero, "count_0")) << "on a hero icon 0 does not hide the level again";
    EXPECT_GT(hero->width, 0);

    // The large form has its own fallback picture in another folder, and a negative id reaches it
    // just as an unknown one would.
    auto large = UIManager::CreateAvatarLargePart(-1);
    EXPECT_EQ(image(*large, "icon"), "icon/heros_big/heroicon0_big.png");
}

TEST_F(UiServicesTest, EquipmentIconsKeepOneEffectAndTheirOwnCountForm) {
    // Qualities 6 and 5 carry an effect, with a different movement for each, and quality 3 carries
    // none. The three ids together cover keeping, removing and changing the effect.
    const int q6 = equipOfQuality(6), q5 = equipOfQuality(5), q3 = equipOfQuality(3);
    ASSERT_TRUE(q6 && q5 && q3);
    auto icon = UIManager::CreateEquipAvatarPart(q6);
    ASSERT_EQ(effects(*icon), 1u);
    // A raw pointer into the panel's children. It is used before the next setAvatarByID, which may
    // replace the armature, and the later check fetches the child afresh.
    auto* arm =
        dynamic_cast<engine::Armature*>(icon->getResourceNode()->getChildByName("Panel_2")->getChildren()[0].get());
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getName(), "effectArmature");
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "hongse");
    EXPECT_EQ(arm->getPosition(), (engine::Vec2{50, 50}));
    icon->setAvatarByID(q6);
    EXPECT_EQ(effects(*icon), 1u) << "a redraw never stacks a second effect";
    // Going from 6 to 3 must empty the panel, and going on to 5 must fill it again with exactly
    // one effect. Without the removal the old effect would stay on a plain item.
    icon->setAvatarByID(q3);
    EXPECT_EQ(effects(*icon), 0u);
    icon->setAvatarByID(q5);
    ASSERT_EQ(effects(*icon), 1u);
    EXPECT_EQ(
        dynamic_cast<engine::Armature*>(icon->getResourceNode()->getChildByName("Panel_2")->getChildren()[0].get())
            ->getAnimation()
            ->getCurrentMovementID(),
        "chengse");
    // The flag is set while the quality 5 effect is running, so this checks that an effect already
    // there is taken away, not just that a new one is withheld.
    icon->isFragment(true);
    EXPECT_TRUE(shown(*icon, "Image_2"));
    EXPECT_EQ(effects(*icon), 0u) << "a fragment never shows the quality effect";

    // Equipment writes the bare number, "7", where hero and goods icons write "x7".
    icon->setCount(7);
    EXPECT_EQ(label(*icon, "count")->getString(), "7");
    icon->setUPLV(5);
    EXPECT_EQ(label(*icon, "count_0")->getString(), "+5");
    icon->setUPLV(0);
    EXPECT_FALSE(shown(*icon, "count_0"));

    // Quality 7 has no frame row: the gray frame, the overlay kept from before.
    auto odd = UIManager::CreateEquipAvatarPart(q3);
    // Read before the quality is changed, so the later comparison can tell a kept overlay from a
    // redrawn one.
    const std::string overlay = image(*odd, "Image_1");
    // This writes into the table row that every icon of this id shares. The quality goes back to 3
    // right after the redraw, so later lookups by quality still find the row.
    EquipRow& q7 = const_cast<EquipRow&>(EquipConfig().at(q3));
    q7.quality = 7;
    // The id stays the same; the redraw reads the row again and so meets quality 7.
    odd->setAvatarByID(q3);
    q7.quality = 3;
    EXPECT_EQ(image(*odd, "bg"), "icon/heros/cardframe_gray_small.png");
    EXPECT_EQ(image(*odd, "Image_1"), overlay);

    // An id without a row still gives a usable icon: the default equipment picture in the gray
    // frame.
    auto unknown = UIManager::CreateEquipAvatarPart(999999);
    EXPECT_EQ(image(*unknown, "icon"), "icon/equip/equip_10001.png");
    EXPECT_EQ(image(*unknown, "bg"), "icon/heros/cardframe_gray_small.png");
}

TEST_F(UiServicesTest, GoodsIconsDrawTheirDisplayRowOrStayAsTheTemplate) {
    auto silver = UIManager::createGoodsAvatarPart(11013);
    // Display row 11013 leads to two further tables: its picture is that of daoju row 113 and its
    // frame is cardframe row 3.
    EXPECT_EQ(image(*silver, "icon"), ResIDConfig().getConfig_daoju(113)->icon);
    EXPECT_EQ(image(*silver, "bg"), ResIDConfig().getConfig_cardframe(3)->smallFrameImage);
    EXPECT_TRUE(silver->guide && silver->guide->isVisible());
    silver->setCount(7);
    EXPECT_EQ(label(*silver, "count")->getString(), "x7");

    auto none = UIManager::createGoodsAvatarPart(424242);
    // An untouched goods icon serves as the yardstick, so the check holds whatever picture the
    // template carries. An id without a row must leave that picture alone and keep the guide
    // hidden.
    auto fresh = std::make_shared<goods_icon>();
    EXPECT_EQ(image(*none, "icon"), image(*fresh, "icon"));
    EXPECT_FALSE(none->guide->isVisible());

    // An item row wins over a display row; the display rows are not items.
    EXPECT_EQ(getItemDisplayConfig(11005)->name, "将魂");
    EXPECT_EQ(getItemDisplayConfig(11005)->quality, 4);
    // 11005 has a display row but no item row, so the name and quality above can come from the
    // display table alone. The drop name table relies on the same split.
    EXPECT_EQ(GetItemCfg(11005), nullptr);
    EXPECT_EQ(getItemDisplayConfig(10004)->name, "神将令");
    // Pins the number of display rows, so a row lost or added in the table is noticed here.
    EXPECT_EQ(SimilarItemDisplayConfig().size(), 40u);
}

TEST_F(UiServicesTest, IconsDrawIntoAGivenNodeAndFormationControllersStartAtOne) {
    // A hero icon is given the whole template root and finds main_layout inside it. The slot must
    // outlive the icon's use here, because a raw pointer is passed in.
    engine::NodePtr slot = UIManager::heroIconTemplate()->clone();
    auto hero = UIManager::CreateAvatarPart(0, {slot.get()});
    EXPECT_EQ(hero->getRootNode(), slot.get());
    EXPECT_EQ(hero->getResourceNode(), slot->getChildByName("main_layout"));

    // Goods icons work the other way: the node handed over is the main_layout panel itself, and it
    // becomes the resource node directly.
    engine::NodePtr goodsNode = UIManager::goodsIconTemplate()->getChildByName("main_layout")->clone();
    auto goods = UIManager::createGoodsAvatarPart(11013, {goodsNode.get()});
    EXPECT_EQ(goods->getResourceNode(), goodsNode.get());

    // A new controller already has formation 1 but no view until one is given to it.
    auto formation = UIManager::createFormationIconControler();
    EXPECT_EQ(formation->getFormationID(), 1);
    EXPECT_EQ(formation->getView(), nullptr);
}

TEST_F(UiServicesTest, IconsMadeAfterASecondInitializeCopyTheNewTemplates) {
    engine::Node* first = UIManager::heroIconTemplate();
    // Spoils the current template on purpose. An icon still copied from it after the second
    // initialize would have no main_layout, so the checks below would fail. The old pointer is not
    // touched again after that call.
    first->getChildByName("main_layout")->setName("old_panel");
    UIManager::initializeUI();
    EXPECT_NE(UIManager::heroIconTemplate(), nullptr);
    auto icon = UIManager::CreateAvatarPart(0);
    ASSERT_NE(icon->getResourceNode(), nullptr) << "the fresh template has its main_layout again";
    EXPECT_EQ(image(*icon, "bg"), "icon/heros/cardframe_gray_small.png");
    // The lookup by name knows the large hero template but not the small one, which is reached
    // through heroIconTemplate().
    EXPECT_EQ(UIManager::getUITempleNode("hero_icon_large"), UIManager::heroIconLargeTemplate());
    EXPECT_EQ(UIManager::getUITempleNode("hero_icon"), nullptr);
}

// ---------------------------------------------------------------- drop tables

TEST_F(UiServicesTest, DropIconsByEveryKind) {
    const int hero = heroOfStar(4), equip = equipOfQuality(2);
    // A kind is given either as a number or as a text, and both forms go through the same call.
    // shownId is the id the icon must report, which for currencies differs from the id passed in.
    struct Case {
        UIManager::DropKind kind;
        int id;
        const char* type; // "hero", "large", "equip", "goods" or "" for none
        int shownId;
        bool fragment;
    };
    // Most numbered kinds stand beside their text twin and must give the same icon. Cards,
    // equipment and items show the id passed in, while currencies ignore it: silver with 999 or
    // with 1 shows 11013. A piece with id 0 gives no icon.
    const Case cases[] = {
        {eDT_Card, hero, "hero", hero, false},
        {"卡片", hero, "hero", hero, false},
        {"大卡片", hero, "large", hero, false},
        {eDT_CardPiece, hero, "hero", hero, true},
        {"碎片", hero, "hero", hero, true},
        {"碎片", 0, "", 0, false},
        {eDT_CardPiece, 0, "", 0, false},
        {eDT_Equip, equip, "equip", equip, false},
        {"装备", equip, "equip", equip, false},
        {eDT_EquipPiece, equip, "equip", equip, true},
        {"装备碎片", equip, "equip", equip, true},
        {eDT_Item, 10001, "goods", 10001, false},
        {"道具", 10001, "goods", 10001, false},
        {eDT_Gold, 999, "goods", 11013, false},
        {"银两", 1, "goods", 11013, false},
        {eDT_YuanBao, 5, "goods", 11015, false},
        {"元宝", 5, "goods", 11015, false},
        {eDT_PlayerExp, 0, "goods", 11006, false},
        {"经验", 0, "goods", 11006, false},
        {eDT_VipExp, 0, "goods", 11001, false},
        {"vip经验", 0, "goods", 11001, false},
        {eDT_Stamina, 0, "goods", 11003, false},
        {"体力", 0, "goods", 11003, false},
        {eDT_Vigour, 0, "goods", 11002, false},
        {"精力", 0, "goods", 11002, false},
        {eDT_JiangHun, 0, "goods", 11005, false},
        {"将魂", 0, "goods", 11005, false},
        {eDT_Shiqi, 0, "goods", 11009, false},
        {"士气", 0, "goods", 11009, false},
        {eDT_GongXun, 0, "goods", 11019, false},
        {"功勋", 0, "goods", 11019, false},
        {eDT_HeroExp, 0, "goods", 11023, false},
        {"经验池", 0, "goods", 11023, false},
        {eDT_PeerageExp, 0, "goods", 11038, false},
        {"爵位经验", 0, "goods", 11038, false},
        {"空白", 77, "goods", 11024, false},
        {eDT_SmeltValue, 0, "goods", 11025, false},
        {"熔炼值", 0, "goods", 11025, false},
        {99, 1, "", 0, false},
        {"什么", 1, "", 0, false},
        {0, 1, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.describe() + " " + std::to_string(c.id));
        // A fresh capture for each row, so the count of 1 below belongs to this call alone.
        engine::LogCapture log;
        std::shared_ptr<IconBase> icon = UIManager::CreateDropOutFrame(c.kind, c.id);
        const std::string type = c.type;
        if (type.empty()) {
            EXPECT_EQ(icon, nullptr);
            // No icon comes back for two reasons. An unknown kind, such as 99 with id 1, must log
            // one line; for a piece with id 0 the log is left unchecked.
            if (c.id != 0) {
                EXPECT_EQ(log.count("未知类型"), 1u);
            }
            continue;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->shownID(), c.shownId);
        if (type == "hero") {
            ASSERT_NE(dynamic_cast<hero_icon*>(icon.get()), nullptr);
            // The fragment mark is Image_1 on a hero icon and Image_2 on an equipment icon, where
            // Image_1 is the quality overlay.
            EXPECT_EQ(shown(*icon, "Image_1"), c.fragment);
        } else if (type == "large") {
            EXPECT_NE(dynamic_cast<hero_icon_large*>(icon.get()), nullptr);
        } else if (type == "equip") {
            ASSERT_NE(dynamic_cast<equip_icon*>(icon.get()), nullptr);
            EXPECT_EQ(shown(*icon, "Image_2"), c.fragment);
        } else {
            EXPECT_NE(dynamic_cast<goods_icon*>(icon.get()), nullptr);
        }
    }
}

TEST_F(UiServicesTest, DropNamesByEveryKind) {
    const int hero = heroOfStar(4), equip = equipOfQuality(2);
    struct Case {
        UIManager::DropKind kind;
        int id;
        std::string name;
        // Empty means that the kind has no quality to colour the name with, which is kept apart
        // from any real number.
        std::optional<int> quality;
    };
    // Names follow other rules than icons. Text kinds give nothing, so "银两" is empty here although
    // it makes an icon. Item 11005 is empty because it has no item row. Currency qualities are set
    // for the name: silver is 1 here, while its icon uses frame 3. A hero's quality is its star.
    const Case cases[] = {
        {eDT_Card, hero, GetHeroTemplate(hero)->name, 4},
        {eDT_CardPiece, hero, GetHeroTemplate(hero)->name, 4},
        {eDT_Card, 424242, "", std::nullopt},
        {eDT_Equip, equip, EquipConfig().at(equip).name, 2},
        {eDT_EquipPiece, equip, EquipConfig().at(equip).name, 2},
        {eDT_Item, 10005, "强攻号角", 3},
        {eDT_Item, 11005, "", std::nullopt},
        {eDT_Gold, 0, "银两", 1},
        {eDT_YuanBao, 0, "元宝", 4},
        {eDT_PlayerExp, 0, "经验", 1},
        {eDT_VipExp, 0, "VIP经验", 4},
        {eDT_Stamina, 0, "体力", 1},
        {eDT_Vigour, 0, "精力", 1},
        {eDT_JiangHun, 0, "将魂", 1},
        {eDT_Shiqi, 0, "士气", 1},
        {eDT_GongXun, 0, "功勋", 1},
        {eDT_HeroExp, 0, "经验", 1},
        {eDT_PeerageExp, 0, "爵位经验", 1},
        {eDT_SmeltValue, 0, "熔炼值", 1},
        {"空白", 3, "", std::nullopt},
        {"银两", 3, "", std::nullopt},
        {99, 3, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.describe() + " " + std::to_string(c.id));
        const UIManager::DropName got = UIManager::createDropName(c.kind, c.id);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.quality, c.quality);
    }
}

// ---------------------------------------------------------------- dialogs

TEST_F(UiServicesTest, EveryShortcutOpensItsDialogWhereItBelongsAndClosesFromItsButton) {
    // centred tells whether the dialog belongs at the middle of the screen or at the origin. exit
    // is the name of its closing button, with a default for the layouts that use the common name.
    struct Case {
        const char* name;
        std::function<void()> open;
        bool centred;
        const char* exit = "button_exit";
    };
    // One record serves friend, goods and market dialogs alike. It must outlive the table, because
    // the lambdas hold it and the piece by reference.
    const Value arg = Value::record({{"id", 10001}, {"Name", "张三"}});
    const equipment* piece = heldPiece();
    const Case cases[] = {
        {"mail_dialog", [&] { UIManager::createMailDialog(arg); }, false},
        {"friends_dialog", [&] { UIManager::createFriendsDialog(arg); }, true},
        {"friends_invite_dialog", [&] { UIManager::createFriendsInviteDialog(arg); }, true},
        {"friends_send_mail", [&] { UIManager::createFriendsMailDialog(arg); }, true},
        {"setting_dialog", [] { UIManager::createSettingDialog(); }, true},
        {"backpack_equip_dialog", [&] { UIManager::createEquipDialog(piece, Value(true)); }, true},
        {"backpack_goods_dialog", [&] { UIManager::createGoodsDialog(arg); }, true},
        {"backpack_goods_sale_dialog", [&] { UIManager::createGoodsSaleDialog(arg); }, true},
        {"backpack_goods_use_dialog", [&] { UIManager::createGoodsUseDialog(arg); }, true},
        {"wujiang_fragment_dialog", [&] { UIManager::createFragmentFjDialog(arg); }, true, "Button_16"},
        {"market_dialog", [&] { UIManager::createMarketBuyDialog(arg); }, true},
        {"wujiang_screen", [] { UIManager::createWujiangScreenDialog(); }, true, "Button_10"},
        {"heroscreen", [] { UIManager::createChooseScreenDialog(); }, true, "Button_10"},
        {"atlas_dialog",
         [&] {
             UIManager::createAtlasDialog(Value::record({{"id", 100002}}));
         },
         true, "Button_2"},
        {"equip_screen", [] { UIManager::createEquipScreenDialog(); }, true, "Button_10"},
        {"teamUI", [&] { UIManager::createFriendTeamDialog(arg); }, true, "btn_close"},
        {"trial_boss_dialog", [] { UIManager::createBossDialog(101); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // Opening is given time to finish before position and order are read.
        settle();
        std::vector<engine::Node*> found = onNotice(c.name);
        // Exactly one node of that name also shows that the dialog opened by the row before has
        // not been left behind under the same name.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->getLocalZOrder(), 0);
        // The middle of the 1280 by 720 screen is (640, 360). The mail dialog is the one row that
        // sits at the origin.
        EXPECT_EQ(found[0]->getPosition(), c.centred ? (engine::Vec2{640, 360}) : (engine::Vec2{0, 0}));
        auto* dialog = dynamic_cast<GameDialog*>(found[0]);
        ASSERT_NE(dialog, nullptr);
        // The node pointers are not read after this press, since closing may destroy the dialog.
        // The layer is searched by name once more instead.
        tap(dialog->layoutNode(c.exit));
        settle();
        EXPECT_TRUE(onNotice(c.name).empty());
    }
}

TEST_F(UiServicesTest, TheRecruitDialogGoesCentredOnTheNoticeLayerAndClosesFromItsConfirm) {
    // The layer's count is compared before and after, so other children that it may hold do not
    // disturb the result.
    const size_t before = layer(LAYER_ID_NOTICE)->getChildrenCount();
    UIManager::createZhaomuDialog(Value::list({Value::record({{"type_", eDT_Card}, {"id", 100006}}), Value(1)}));
    ASSERT_EQ(layer(LAYER_ID_NOTICE)->getChildrenCount(), before + 1);
    auto* dialog = dynamic_cast<heros_zhaomu_dialog*>(onNotice("heros_zhaomu_dialog").at(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->candidates().size(), 1u) << "an entry without a kind and id is left out";
    const engine::Size size = dialog->getResourceNode()->getContentSize();
    // The dialog is placed by its lower left corner, so half its size is taken off the screen's
    // middle. A panel of 400 by 300 would stand at (440, 210).
    EXPECT_EQ(dialog->getPosition(), (engine::Vec2{640 - size.width / 2, 360 - size.height / 2}));
    EXPECT_EQ(dialog->getResourceNode()->getScale(), 1.0f) << "shown at once, without an animation";
    tap(dialog->getResourceNode()->findByName("button_double"));
    settle();
    EXPECT_EQ(layer(LAYER_ID_NOTICE)->getChildrenCount(), before);
}

TEST_F(UiServicesTest, EquipmentAndGoodsDialogsShowTheirButtonsByTheirFlags) {
    const equipment* piece = heldPiece();
    // The flag is compared as a true boolean: the number 1 and a missing value both count as not
    // set.
    struct Case {
        Value flag;
        bool shown;
    };
    for (const Case& c :
         {Case{Value(true), true}, Case{Value(false), false}, Case{Value(1), false}, Case{Value(), false}}) {
        auto dialog = std::static_pointer_cast<backpack_equip_dialog>(UIManager::createEquipDialog(piece, c.flag));
        EXPECT_EQ(dialog->layoutNode("button_genghuan")->isVisible(), c.shown);
        EXPECT_EQ(dialog->layoutNode("button_xiexia")->isVisible(), c.shown);
        // Closed at once without settling, so a closing dialog may still be on the layer when the
        // next one opens.
        dialog->close();
    }
    // A sellable item: its sell button shows unless the data marks a preview.
    int sellable = 0;
    // The !sellable test keeps the first row with a price, because later matches no longer
    // overwrite it.
    for (const auto& [id, row] : ItemsConfig())
        if (row.price > 0 && !sellable)
            sellable = id;
    ASSERT_NE(sellable, 0);
    // The sense is reversed from the equipment dialog: here a true flag marks a preview and hides
    // the buttons, and anything else shows the sell button.
    for (const Case& c :
         {Case{Value(true), false}, Case{Value(false), true}, Case{Value(1), true}, Case{Value(), true}}) {
        Value arg = Value::record({{"id", sellable}});
        // For an empty flag the field is left out of the record altogether, which checks the case
        // of callers that never mention a preview.
        if (!c.flag.isNone())
            arg = Value::record({{"id", sellable}, {"isPreview", c.flag}});
        UIManager::createGoodsDialog(arg);
        // The newest dialog is the last one in the list; earlier ones may still be there, because
        // nothing settles between the rounds.
        auto* dialog = dynamic_cast<backpack_goods_dialog*>(onNotice("backpack_goods_dialog").back());
        EXPECT_EQ(dialog->layoutNode("button_sale")->isVisible(), c.shown);
        if (!c.shown) {
            EXPECT_FALSE(dialog->layoutNode("button_use")->isVisible());
        }
        dialog->close();
    }
}

TEST_F(UiServicesTest, ItemsObtainedPopupLaysOutRowsAndClosesBothWays) {
    // Four icons go in a row. 5 entries need 2 rows and 13 need 4; at 130 a row plus 10 that gives
    // 270 and 530.
    struct Case {
        size_t entries;
        float height;
        bool byExit;
    };
    const int equip = equipOfQuality(6);
    for (const Case& c : {Case{5, 270, true}, Case{13, 530, false}}) {
        SCOPED_TRACE(c.entries);
        UIManager::RewardList list;
        // Entry 0 is equipment with a quality effect, entry 2 has an unknown kind, and the others
        // are silver. The amount is the index less 1, so entry 1 has 0 and tests the "x0" label.
        for (size_t i = 0; i < c.entries; ++i)
            list.push_back({i == 2 ? UIManager::DropKind(99) : UIManager::DropKind(i == 0 ? eDT_Equip : eDT_Gold),
                            i == 0 ? equip : 0, double(i) - 1});
        std::vector<std::string> reactions;
        // The listener writes into the local vector by reference, so it has to be removed before
        // this round of the loop ends.
        auto listener = createGlobalEventListener("newbieguide", "reaction", [&](engine::EventCustom& e) {
            reactions.push_back(usedata(e).get(2).asText(""));
        });
        UIManager::createGoodsGet(list);
        auto* popup = dynamic_cast<goods_get*>(onNotice("goods_get").at(0));
        ASSERT_NE(popup, nullptr);
        // The container is never lower than the visible area, so a short list still fills the
        // view. innerHeight gives the height before that limit is applied.
        EXPECT_EQ(popup->scrollView()->getInnerContainerSize().height,
                  std::max(c.height, popup->scrollView()->getContentSize().height));
        EXPECT_EQ(goods_get::innerHeight(c.entries), c.height);
        // The icon list keeps one cell per entry, empty ones included, so an index in it is also
        // the index in the reward list.
        ASSERT_EQ(popup->icons().size(), c.entries);
        EXPECT_EQ(popup->icons()[2], nullptr) << "the unknown kind leaves its cell empty";
        const float top = popup->icons()[0]->getResourceNode()->getPosition().y;
        for (size_t i = 0; i < c.entries; ++i) {
            if (!popup->icons()[i])
                continue;
            engine::Vec2 p = popup->icons()[i]->getResourceNode()->getPosition();
            // Positions are measured from icon 0, so margins do not matter. The column is i % 4
            // and the row is i / 4 in whole numbers: entry 6 lies 240 to the right and 130 down.
            EXPECT_FLOAT_EQ(p.x - popup->icons()[0]->getResourceNode()->getPosition().x, 120.0f * float(i % 4));
            EXPECT_FLOAT_EQ(top - p.y, 130.0f * float(i / 4));
        }
        // Names count from 1, so name_2 belongs to entry 1, a silver entry.
        auto* name = dynamic_cast<engine::ui::Text*>(popup->scrollView()->getChildByName("name_2"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "银两");
        EXPECT_EQ(name->getFontSize(), 22);
        EXPECT_EQ(label(*popup->icons()[1], "count")->getString(), "x0") << "amounts of 0 are shown";
        // The container hangs from its lower edge, so the top shows when it is shifted down by the
        // excess height. With a view of 300 and a container of 530 the position would be -230.
        EXPECT_EQ(popup->scrollView()->getInnerContainerPosition().y,
                  popup->scrollView()->getContentSize().height - popup->scrollView()->getInnerContainerSize().height)
            << "opened at the top";
        // Emptied before settling, so a hole found below must have been published by this popup
        // and not by an earlier one.
        app::NewbieGuideManager().ControlPos.clear();
        settle();
        EXPECT_EQ(reactions, std::vector<std::string>{"createview"});
        // The guide's hole over the exit button, published before the reaction.
        const engine::Vec2 corner = popup->layoutNode("button_exit")->convertToWorldSpace({0, 0});
        const auto hole = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("goods_get_button_exit");
        ASSERT_TRUE(hole.has_value());
        // The hole is set off by 28 on both axes from the button's lower left corner in world
        // space: a corner at (900, 500) gives (928, 528), with the size fixed at 55 by 57.
        EXPECT_EQ((std::array{hole->pos_x, hole->pos_y, hole->w, hole->h}),
                  (std::array<double, 4>{corner.x + 28.0, corner.y + 28.0, 55, 57}));
        EXPECT_EQ(effects(*popup->icons()[0]), 1u);
        if (c.byExit) {
            tap(popup->layoutNode("button_exit"));
            EXPECT_EQ(reactions.back(), "exit");
        } else {
            engine::injectTouch({20, 20}); // the backdrop
            EXPECT_EQ(reactions.size(), 1u) << "the backdrop tells the guide nothing";
        }
        // Read before settling, while the fading popup and its icons still exist. After the settle
        // below the popup pointer must not be used.
        EXPECT_EQ(effects(*popup->icons()[0]), 0u) << "the effect goes before the fade";
        settle();
        EXPECT_TRUE(onNotice("goods_get").empty());
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(listener);
    }
}

TEST_F(UiServicesTest, BossDialogsStackAndAttackWithoutClosing) {
    createBossDialog(101); // the boss model's opener
    createBossDialog(102);
    settle();
    std::vector<engine::Node*> open = onNotice("trial_boss_dialog");
    // The layer lists the dialogs in the order they were opened, so the second one, 102, is on
    // top.
    ASSERT_EQ(open.size(), 2u);
    auto* top = dynamic_cast<trial_boss_dialog*>(open[1]);
    auto* below = dynamic_cast<trial_boss_dialog*>(open[0]);
    EXPECT_EQ(below->getK(), 101);
    EXPECT_EQ(top->getK(), 102);
    engine::LogCapture log;
    tap(top->layoutNode("Button_5"));
    tap(top->layoutNode("Button_5"));
    EXPECT_EQ(log.count("CAMPAIGN_BOSS_BEGIN"), 2u) << "one request per press (no connection here)";
    EXPECT_EQ(onNotice("trial_boss_dialog").size(), 2u);
    tap(top->layoutNode("button_exit"));
    settle();
    ASSERT_EQ(onNotice("trial_boss_dialog").size(), 1u);
    // Comparing the pointer shows that the dialog opened first is the one left, not merely that
    // one of the two is.
    EXPECT_EQ(onNotice("trial_boss_dialog")[0], below);
    tap(below->layoutNode("button_exit"));
    settle();
    EXPECT_TRUE(onNotice("trial_boss_dialog").empty());
}

TEST_F(UiServicesTest, KeptRewardListsShowAtTheBattlesEnd) {
    using UIManager::RewardList;
    // Nothing is closed in this test, so the number of popups adds up from one display to the
    // next: 1, 2, then 3.
    auto count = [&] { return onNotice("goods_get").size(); };
    auto toasts = [&] { return onNotice("UI_Prompt_Bar").size(); };
    // No list and an empty list must behave the same, with neither a popup nor a toast.
    UIManager::QiyuSave(std::nullopt);
    UIManager::QiyuDisplay();
    UIManager::QiyuSave(RewardList{});
    UIManager::QiyuDisplay();
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(toasts(), 0u);
    // A loss does not open the popup. It becomes a toast, with the sign turned into a word: -300
    // reads as lost, 300.
    UIManager::QiyuSave(RewardList{{eDT_Gold, 0, -300}});
    UIManager::QiyuDisplay();
    EXPECT_EQ(count(), 0u);
    ASSERT_EQ(toasts(), 1u);
    EXPECT_EQ(dynamic_cast<UI_Prompt_Bar*>(onNotice("UI_Prompt_Bar")[0])->ShowData().content, "失去银两:300");
    UIManager::QiyuSave(RewardList{{eDT_Gold, 0, 300}});
    UIManager::QiyuDisplay();
    EXPECT_EQ(count(), 1u);
    UIManager::QiyuDisplay();
    EXPECT_EQ(count(), 2u) << "a display does not clear the list";

    // The second pair of calls keeps a list of its own. Its display adds one popup, and the silver
    // list saved above stays out of it.
    UIManager::JJCSave(RewardList{{eDT_YuanBao, 0, 5}});
    UIManager::JJCDisplay();
    EXPECT_EQ(count(), 3u);
    // Saving nothing overwrites the kept list, so the next display has nothing to show.
    UIManager::JJCSave(std::nullopt);
    UIManager::JJCDisplay();
    EXPECT_EQ(count(), 3u);
}

TEST_F(UiServicesTest, EveryNewLayoutLoadsWithTheNamesTheCodeUses) {
    struct Case {
        const char* layout;
        std::vector<const char*> names;
    };
    // The names are those by which icons and dialogs look up their children. A layout saved with
    // one of them renamed fails here by name, which is easier to trace than a missing child in
    // another test.
    const Case cases[] = {
        {HERO_ICON_TEMPLATE, {"main_layout", "bg", "icon", "guide", "count", "count_0", "Image_1"}},
        {HERO_ICON_LARGE_TEMPLATE, {"main_layout", "icon"}},
        {EQUIP_ICON_TEMPLATE, {"main_layout", "bg", "icon", "Image_1", "count", "count_0", "Image_2", "Panel_2"}},
        {GOODS_ICON_TEMPLATE, {"main_layout", "bg", "icon", "Image_1", "count"}},
        {"ui_instance/goods/goods_get/goods_get", {"main_layout", "shadow_layout", "ScrollView_1", "button_exit"}},
        {"ui_instance/trial/trial_boss_dialog", {"main_layout", "shadow_layout", "Button_5", "button_exit"}},
        {"ui_instance/backpack/backpack_equip_dialog", {"button_exit", "button_genghuan", "button_xiexia"}},
        {"ui_instance/backpack/backpack_goods_dialog", {"button_exit", "button_sale", "button_use"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::NodePtr root = loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        // A plain expectation here reports all missing names of a layout in one run. The root is
        // asserted above because it is dereferenced.
        for (const char* name : c.names)
            EXPECT_NE(root->findByName(name), nullptr) << name;
    }
    // The quality effect on equipment icons needs this armature file, so it must load as well.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kEquipEffectFile));
}

} // namespace

// ---------------------------------------------------------------- markup rich-text list

#include "app/views/base/RichTextListView.h"

namespace {

// A flat copy of one text element, so that expected lines can be written as literals and compared
// by value.
struct El {
    std::string text;
    int r, g, b, opacity;
    float size;
};
using Lines = std::vector<std::vector<El>>;

// Gives one inner vector per line, and a line without elements stays as an empty one, so line
// numbers match the list. Every element must be a text element, since the cast result is used
// directly.
Lines linesOf(const app::richTextListView& list) {
    Lines out;
    for (engine::ui::RichText* line : list.lines()) {
        out.emplace_back();
        for (auto& e : line->getElements()) {
            auto* t = dynamic_cast<const engine::ui::RichElementText*>(e.get());
            out.back().push_back(
                {t->getText(), e->getColor().r, e->getColor().g, e->getColor().b, e->getOpacity(), t->getFontSize()});
        }
    }
    return out;
}

// Sizes are compared exactly, which works because they are small whole numbers that a float holds
// without rounding.
bool operator==(const El& a, const El& b) {
    return a.text == b.text && a.r == b.r && a.g == b.g && a.b == b.b && a.opacity == b.opacity && a.size == b.size;
}
// The test framework finds this operator by the type's namespace and prints mismatched elements
// with it in place of raw bytes.
std::ostream& operator<<(std::ostream& o, const El& e) {
    return o << "{\"" << e.text << "\" " << e.r << "," << e.g << "," << e.b << " a" << e.opacity << " s" << e.size
             << "}";
}

TEST_F(UiServicesTest, MarkupPushesGiveTheirLines) {
    // The element left by a break that ends a push: empty text in the style of layout 1. Text
    // pushed next goes on the same line, behind it.
    const El empty1{"", 255, 255, 255, 255, 20};
    struct Case {
        const char* name;
        std::vector<std::string> pushes;
        Lines expected;
    };
    // Layout 1 is white 20, layout 4 white 26 and layout 3 red 30, and [/] returns to the layout's
    // own style. A break with text behind it starts the new line with that text, while one at the
    // end leaves an empty element. The last four rows are refused whole, so even the valid "abc"
    // before a bad head does not appear.
    const Case cases[] = {
        {"one message per line",
         {"[d=1][/]甲\n", "[d=1][/]乙\n"},
         {{{"甲", 255, 255, 255, 255, 20}}, {empty1, {"乙", 255, 255, 255, 255, 20}}, {empty1}}},
        {"without line breaks one line",
         {"[d=1][/]甲", "[d=1][/]乙"},
         {{{"甲", 255, 255, 255, 255, 20}, {"乙", 255, 255, 255, 255, 20}}}},
        {"label and green value across a break",
         {"[d=4][/]经验[color=0|128|0]+1\n+2[/]银两"},
         {{{"经验", 255, 255, 255, 255, 26}, {"+1", 0, 128, 0, 255, 26}},
          {{"+2", 0, 128, 0, 255, 26}, {"银两", 255, 255, 255, 255, 26}}}},
        {"a d tag hides its word; layout 3 is red 30", {"[d=3]隐藏[/]红字"}, {{{"红字", 255, 0, 0, 255, 30}}}},
        {"opacity given and not",
         {"[d=1][/][opacity=128]半[/][fontSize=24]全[/]"},
         {{{"半", 255, 255, 255, 128, 20}, {"全", 255, 255, 255, 255, 24}}}},
        {"a lone [ is text", {"[d=1][/]a[b"}, {{{"a[b", 255, 255, 255, 255, 20}}}},
        {"a d naming no layout changes nothing",
         {"[d=4][/]x[d=9][/]y"},
         {{{"x", 255, 255, 255, 255, 26}, {"y", 255, 255, 255, 255, 26}}}},
        {"plain text first adds nothing", {"文字[d=1][/]"}, {}},
        {"the empty push adds nothing", {""}, {}},
        {"an unclosed head adds nothing", {"[d=1]abc"}, {}},
        {"an unclosed head later adds nothing", {"[d=1][/]abc[color=1|2|3]def"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = richTextListView::create({480, 215});
        engine::LogCapture log;
        for (const std::string& p : c.pushes)
            list->pushString(p);
        Lines got = linesOf(*list);
        // The sizes must agree first, because the loop below indexes both sides.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "line " << i;
        // Each row that expects nothing makes one push, so a refusal leaves exactly one log line
        // and does not pass in silence.
        if (c.expected.empty()) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find("push refused"), std::string::npos);
        }
    }
}

// A batch of pushes and one refresh lays the lines out as pushes that each ask for a refresh.
TEST_F(UiServicesTest, MarkupPushesLayTheListOutOnTheRefresh) {
    auto batch = richTextListView::create({480, 60});
    auto each = richTextListView::create({480, 60});
    // The second argument asks for a layout at once. Without it the lines are added, but their
    // positions wait for refreshView.
    for (int i = 0; i < 6; ++i) {
        const std::string push = "[d=1][/]第" + std::to_string(i) + "行\n";
        batch->pushString(push);
        each->pushString(push, true);
    }
    EXPECT_TRUE(batch->isLayoutPending());
    EXPECT_FALSE(each->isLayoutPending());
    batch->refreshView();
    EXPECT_FALSE(batch->isLayoutPending());
    // Six pushes that each end in a break give six lines of text and one more, opened by the last
    // break.
    ASSERT_EQ(batch->lines().size(), 7u);
    EXPECT_EQ(batch->getInnerContainerSize(), each->getInnerContainerSize());
    // Seven lines do not fit into a view of 60, so the container has to grow beyond it.
    EXPECT_GT(batch->getInnerContainerSize().height, 60);
    for (size_t i = 0; i < batch->lines().size(); ++i) {
        EXPECT_EQ(batch->lines()[i]->getPosition(), each->lines()[i]->getPosition()) << i;
        if (i > 0) {
            EXPECT_LT(batch->lines()[i]->getPositionY(), batch->lines()[i - 1]->getPositionY()) << "top down";
        }
    }
}

TEST_F(UiServicesTest, MarkupListClearsAndSurvivesHostileText) {
    auto list = richTextListView::create({});
    // A size of zero is replaced by 100 by 100.
    EXPECT_EQ(list->getContentSize(), (engine::Size{100, 100}));
    list->pushString("[d=1][/]a\nb\n");
    // Two breaks make three lines: a, b and the empty one after the last break.
    ASSERT_EQ(list->lines().size(), 3u);
    list->clear();
    EXPECT_TRUE(list->lines().empty());
    list->pushString("[d=1][/]c");
    // After a clear the next push starts on a new first line; nothing of the earlier open line
    // remains.
    ASSERT_EQ(list->lines().size(), 1u);
    EXPECT_EQ(linesOf(*list)[0].back().text, "c");

    // Adds 100000 pairs of a break and an open bracket, 200000 characters in all. A parser that
    // went one call deeper for each bracket would be 100000 deep here.
    std::string deep = "[d=1][/]";
    for (int i = 0; i < 100000; ++i)
        deep += "\n[";
    engine::LogCapture log;
    std::optional<std::vector<RichMarkupItem>> items = parseRichMarkup(deep);
    ASSERT_TRUE(items);
    // The first item is the head and the second holds all the rest as one text, at its full
    // length.
    ASSERT_EQ(items->size(), 2u) << "unmatched brackets are one text item";
    EXPECT_EQ((*items)[1].text.size(), 200000u);
    list->clear();
    // The same shape on a smaller scale through the list: one break, hence two lines, with the
    // brackets kept as text.
    list->pushString("[d=1][/]" + std::string(1000, '[') + "\n[");
    EXPECT_EQ(list->lines().size(), 2u);
    std::string nested = "[d=1][/]" + std::string(100000, '[') + std::string(100000, ']');
    // Cleared first, so that an empty list afterwards proves that the push added nothing.
    list->clear();
    list->pushString(nested);
    EXPECT_TRUE(list->lines().empty()) << "the nested group is a head with no tail: refused whole";
    EXPECT_EQ(log.count("push refused"), 1u);

    // Leaving the scene clears the list.
    list->pushString("[d=1][/]x");
    // The list has to be in the running scene for a frame before it can leave it. The shared
    // pointer keeps it alive after the removal, so its lines can still be read.
    layer(LAYER_ID_UI)->addChild(list);
    director()->advance(prompttest::kFrame);
    list->removeFromParent();
    EXPECT_TRUE(list->lines().empty());
}

} // namespace
