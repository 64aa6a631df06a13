// The equipment dialog: its rows, colours, prices and stone lines by the piece and the locks, the
// checks before strengthening and ranking up, what each button sends, the team variant's reports,
// and redraws that keep the view and the locks.
#include <gtest/gtest.h>

#include "BagFixture.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/public/msg_c2s.h"
#include "app/views/dialogs/EquipDialog.h"
#include "engine/ui/CheckBox.h"

namespace {

using namespace bagtest;
// Each test gives its piece this one guid, so a sent request can be checked against a fixed
// string.
constexpr const char* kGuid = "{equip-dialog-piece}";

// The tests open the dialog through UIManager, drive it by taps on named nodes and read the result
// from labels, sent requests or reported events.
class EquipDialog : public BagTest {
protected:
    // The wait comes before the lookup, so the returned dialog has finished opening. fromTeam
    // picks the variant whose swap and take-off buttons report to a listener.
    backpack_equip_dialog* open(const equipment* piece, bool fromTeam = false) {
        UIManager::createEquipDialog(piece, Value(fromTeam));
        settle();
        return newest<backpack_equip_dialog>("backpack_equip_dialog");
    }
    static engine::Node* panel(backpack_equip_dialog* d, const char* name) { return d->layoutNode(name); }
    // Drops the alpha so that the result compares with a Color3B. The name must belong to a text
    // node under root, as the pointer is used unchecked.
    static engine::Color3B colourOf(engine::Node* root, std::string_view name) {
        auto* t = root->findByNameAs<engine::ui::Text>(name);
        const engine::Color4B c = t->getTextColor();
        return {c.r, c.g, c.b};
    }
    // row is the 1-based row as shown, not the attribute's slot on the piece.
    static void tick(backpack_equip_dialog* d, int row) {
        tap(panel(d, "panel_attr_wash")->findByName("checkbox_lock" + std::to_string(row)));
    }
};

TEST_F(EquipDialog, OffRowsPackTheShownAttributesAndTheLocksCountShownRows) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    // Set before the dialog opens, since the ordinary wash price goes by the player's level: 7000
    // is expected below at level 7.
    MAIN_PLAYER().getBaseAttr()._lv = 7;
    // Slots 1 and 3 are zero and take no row, so slots 2, 4 and 5 (35, 20, 12) move up into rows 1
    // to 3.
    const equipment* piece = addPiece(kGuid, 10011, 3, {0, 35, 0, 20, 12});
    backpack_equip_dialog* d = open(piece);
    ASSERT_NE(d, nullptr);
    engine::Node* attr = panel(d, "panel_attr_main");
    // 78 is 1.3 times the base value of 60.
    EXPECT_EQ(text(attr, "text_main_value"), "78") << "60 at strengthen level 3";
    const std::pair<const char*, const char*> rows[] = {{"法攻加成", "35"}, {"物防加成", "20"}, {"法防加成", "12"}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(text(attr, "text_off_name" + std::to_string(r)), rows[r - 1].first);
        EXPECT_EQ(text(attr, "text_off_value" + std::to_string(r)), rows[r - 1].second);
    }
    // The largest shown value, 35, is orange; the smaller ones stay white.
    EXPECT_EQ(colourOf(attr, "text_off_value1"), (engine::Color3B{255, 90, 0}));
    EXPECT_EQ(colourOf(attr, "text_off_value2"), (engine::Color3B{255, 255, 255}));
    for (int r = 4; r <= 5; ++r) {
        EXPECT_FALSE(shown(attr, "text_off_name" + std::to_string(r)));
        EXPECT_FALSE(shown(panel(d, "panel_attr_wash"), "checkbox_lock" + std::to_string(r)));
    }
    tap(panel(d, "panel_ctrl_main")->findByName("button_xilian"));
    ASSERT_EQ(d->view(), backpack_equip_dialog::View::Wash);
    engine::Node* wash = panel(d, "panel_ctrl_wash");
    EXPECT_EQ(text(wash, "text_wash_price"), "7000");
    EXPECT_EQ(text(wash, "text_adv_price"), "10");
    EXPECT_FALSE(shown(wash, "text_lock_price"));
    EXPECT_FALSE(shown(wash, "text_lock_price_currency"));
    tick(d, 2);
    // One lock adds 10 to the base of 10, and the lock's own share then appears in a label that is
    // hidden while nothing is locked.
    EXPECT_EQ(text(wash, "text_adv_price"), "20");
    EXPECT_EQ(text(wash, "text_lock_price"), "10");
    EXPECT_TRUE(shown(wash, "text_lock_price"));
    tap(wash->findByName("button_adv_wash"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    // Stops the test here when nothing was sent, because out[0] is read next. The reads consume
    // the message, so they must follow the order in which it was written.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_EQUIPS_WASH);
    EXPECT_EQ(out[0].ReadString(), kGuid);
    EXPECT_EQ(out[0].ReadIntData(), 1);
    EXPECT_EQ(out[0].ReadIntData(), 1);
    // The ticked row goes out as shown row 2, although its value of 20 sits in slot 4 of the
    // piece.
    EXPECT_EQ(out[0].ReadIntData(), 2);

    // A redraw after the reply keeps the view and the lock; the price still counts it.
    dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::record({}));
    EXPECT_EQ(d->view(), backpack_equip_dialog::View::Wash);
    EXPECT_EQ(d->lockedRows(), (std::vector<int64_t>{2}));
    EXPECT_EQ(text(wash, "text_adv_price"), "20");
}

TEST_F(EquipDialog, AllFiveLocksAndTiesForTheLargest) {
    const equipment* piece = addPiece(kGuid, 10011, 0, {30, 30, 5, 6, 7});
    backpack_equip_dialog* d = open(piece);
    engine::Node* attr = panel(d, "panel_attr_main");
    EXPECT_EQ(colourOf(attr, "text_off_value1"), (engine::Color3B{255, 90, 0}));
    EXPECT_EQ(colourOf(attr, "text_off_value2"), (engine::Color3B{255, 90, 0})) << "a tie is orange too";
    EXPECT_EQ(colourOf(attr, "text_off_value3"), (engine::Color3B{255, 255, 255}));
    tap(panel(d, "panel_ctrl_main")->findByName("button_xilian"));
    for (int r = 1; r <= 5; ++r)
        tick(d, r);
    // Five locks at 10 each on top of the base of 10 make 60; the lock label carries the 50 alone.
    EXPECT_EQ(text(panel(d, "panel_ctrl_wash"), "text_adv_price"), "60");
    EXPECT_EQ(text(panel(d, "panel_ctrl_wash"), "text_lock_price"), "50");

    // The piece washed down to two rows: the ticked boxes of the hidden rows still count.
    equips().getEquipByGuid(kGuid)->off_attr_3 = 0;
    // These writes go straight to the model and announce nothing, so the dialog shows them only
    // after the updatePanel event below.
    equips().getEquipByGuid(kGuid)->off_attr_4 = 0;
    equips().getEquipByGuid(kGuid)->off_attr_5 = 0;
    dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::record({}));
    EXPECT_FALSE(shown(panel(d, "panel_attr_wash"), "checkbox_lock3"));
    // Counting just the two rows still visible would give 30.
    EXPECT_EQ(text(panel(d, "panel_ctrl_wash"), "text_adv_price"), "60");
}

TEST_F(EquipDialog, StoneLinesChecksAndRankUpByTemplateAndLevel) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    // These counts are the left halves of the stone lines, 35 for strengthening and 4 for ranking
    // up. They last through all the cases, as the loop clears only the pieces.
    goods().add(90002, 35);
    goods().add(90003, 4);
    // The lines read "held/needed". rankUpEntry tells whether the main panel offers ranking up,
    // which is separate from whether the request goes out.
    struct Case {
        int templateId;
        int level;
        std::string strengthenLine;
        bool rankUpEntry;
        std::string rankUpLine;
        bool strengthenSent, rankUpSent;
    };
    // Being short of stones does not hold a request back: 35/100 and 4/10 are both sent.
    // Strengthening is refused at level 9, where the need reads 0, and ranking up is refused where
    // the template has no target, even for 60012, which does show the entry button.
    const Case cases[] = {
        {10011, 2, "35/100", false, "4/0", true, false},
        {10011, 8, "35/820", false, "4/0", true, false},
        {10011, 9, "35/0", false, "4/0", false, false},
        {60012, 0, "35/20", true, "4/0", true, false}, // an artifact without a target
        {60011, 0, "35/20", true, "4/10", true, true}, // the artifact that ranks up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templateId) + " +" + std::to_string(c.level));
        // The cases share one guid, so the previous piece has to go before the next is added.
        equips().clearEquips();
        backpack_equip_dialog* d = open(addPiece(kGuid, c.templateId, c.level));
        EXPECT_EQ(text(panel(d, "panel_ctrl_strengthen"), "text_stone"), c.strengthenLine);
        EXPECT_EQ(text(panel(d, "panel_ctrl_strengthen"), "text_strengthen_price"),
                  std::to_string(GetEquipTemplate(c.templateId)->strengthen_price));
        EXPECT_EQ(text(panel(d, "panel_ctrl_upgrade"), "text_stone"), c.rankUpLine);
        // The rank-up price is 10000 per level of the template, so a template of level 10 would
        // show 100000.
        EXPECT_EQ(text(panel(d, "panel_ctrl_upgrade"), "text_upgrade_price"),
                  std::to_string(GetEquipTemplate(c.templateId)->lv * 10000));
        EXPECT_EQ(shown(panel(d, "panel_ctrl_main"), "button_shengjie"), c.rankUpEntry);
        tap(panel(d, "panel_ctrl_main")->findByName("button_qianghua"));
        tap(panel(d, "panel_ctrl_strengthen")->findByName("button_strengthen"));
        // Draining here also empties the record, so the count after the rank-up tap below covers
        // that tap alone.
        std::vector<engine::CRecvMsg> out = sent.drain();
        EXPECT_EQ(out.size(), c.strengthenSent ? 1u : 0u);
        if (!c.strengthenSent) {
            EXPECT_EQ(toasts().back(), "已达到最高强化等级");
        }
        // The view is set directly because the entry button is hidden in the first three cases,
        // and the check behind button_upgrade has to be reached in those too.
        d->showView(backpack_equip_dialog::View::Upgrade);
        tap(panel(d, "panel_ctrl_upgrade")->findByName("button_upgrade"));
        out = sent.drain();
        ASSERT_EQ(out.size(), c.rankUpSent ? 1u : 0u);
        if (c.rankUpSent) {
            EXPECT_EQ(out[0].GetType(), MSG_C2MS_EQUIPS_UPGRADE);
            EXPECT_EQ(out[0].ReadString(), kGuid);
        }
        d->close();
        settle(2.0);
    }
}

TEST_F(EquipDialog, ExtrasAreFormattedAndAGonePieceKeepsTheDialogAsDrawn) {
    equipment* piece = addPiece(kGuid, 10011, 0, {1, 0, 0, 0, 0});
    // Filled in before the dialog opens, since that is when the rows are drawn. The text "0.1250"
    // becomes 12.50%, padded on the left to seven characters, and the rows keep the list's order,
    // 9 before 5.
    piece->other_attr = {{9, "0.1250"}, {5, "0.0500"}};
    backpack_equip_dialog* d = open(piece);
    engine::Node* attr = panel(d, "panel_attr_main");
    EXPECT_EQ(text(attr, "text_extra_value1"), " 12.50%");
    EXPECT_EQ(text(attr, "text_extra_value2"), "  5.00%");
    EXPECT_FALSE(shown(attr, "text_extra_name3"));
    equips().removeEqu(kGuid);
    // The redraw now finds no piece under the guid and must leave the old labels standing.
    dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::record({}));
    EXPECT_EQ(text(attr, "text_extra_value1"), " 12.50%") << "drawn as it was";
}

TEST_F(EquipDialog, TheTeamVariantReportsAndTheBagsHidesItsButtons) {
    const equipment* piece = addPiece(kGuid, 10011);
    backpack_equip_dialog* fromBag = open(piece);
    EXPECT_FALSE(shown(fromBag->getResourceNode(), "button_genghuan"));
    EXPECT_FALSE(shown(fromBag->getResourceNode(), "button_xiexia"));
    fromBag->close();
    settle();
    backpack_equip_dialog* d = open(piece, true);
    std::vector<std::string> reports;
    // Only the event names are kept; the payload is ignored. The dialog is closed by the exit tap
    // before reports goes out of scope.
    d->addEventListener([&](backpack_equip_dialog*, const std::string& e, const Value&) { reports.push_back(e); });
    tap(d->layoutNode("button_genghuan"));
    tap(d->layoutNode("button_xiexia"));
    // A report is the button's node name followed by "Clicked", in the order of the taps.
    EXPECT_EQ(reports, (std::vector<std::string>{"button_genghuanClicked", "button_xiexiaClicked"}));
    settle();
    // Comparing the pointer shows that it is the same dialog, not one opened again.
    EXPECT_EQ(newest<backpack_equip_dialog>("backpack_equip_dialog"), d) << "open until the owner closes it";
    tap(d->layoutNode("button_exit"));
    settle();
    EXPECT_EQ(reports.size(), 2u) << "the exit reports nothing";
    EXPECT_TRUE(onNotice("backpack_equip_dialog").empty());
}

} // namespace
