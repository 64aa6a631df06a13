// The formation tab on the shipped layout: the six formations' cells, hit-testing on shared
// edges, dragging a hero between cells (what is sent and what the picture does), the choice list's
// requests and selection, the closed substitute row, the power text and the close button.
#include "FormationTabFixture.h"

#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"

using namespace formationtest;

namespace {

// Place k stands on cells[k - 1]: in formation 1, place 1 is on cell 2 and place 4 on cell 7.
// cells and hidden together name each of the nine cells once, so a changed row must still account
// for all nine.
struct Layout {
    int formation;
    std::array<int, 6> cells; // of places 1 to 6
    std::array<int, 3> hidden;
};
const std::vector<Layout> kLayouts = {
    {1, {2, 4, 6, 7, 8, 9}, {1, 3, 5}}, {2, {2, 4, 5, 6, 7, 9}, {1, 3, 8}}, {3, {1, 3, 5, 7, 8, 9}, {2, 4, 6}},
    {4, {1, 3, 4, 5, 6, 8}, {2, 7, 9}}, {5, {1, 2, 3, 5, 7, 9}, {4, 6, 8}}, {6, {1, 2, 3, 4, 6, 8}, {5, 7, 9}},
};
// Indexed by formation id minus one, in the order of the choice list's buttons.
const char* const kFormationNames[] = {"锥形阵", "偃月阵", "鹤翼阵", "鱼鳞阵", "锋失阵", "雁形阵"};

// Sends a single phase at a world position, so a test can look at the drag between Began, Moved
// and Ended. Each Began needs its own Ended before the next one starts.
void touch(engine::TouchPhase phase, engine::Vec2 p) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouch(phase, p);
}

} // namespace

// One tab goes through all six layouts in turn, so cells must reopen as well as close: cell 5 is
// hidden in formation 1 and has to be back, with its hero, in formation 2.
TEST_F(FormationTabTest, EachFormationStandsThePlacesOnItsOpenCellsInOrderAndHidesTheRest) {
    teamData(1, 6);
    openTab();
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE("formation " + std::to_string(l.formation));
        // The formation changes through a server reply, the same way as in play, so the choice
        // list and the grid are both checked against one message.
        bposReply(1, l.formation, firstPlaces(6));
        EXPECT_EQ(tab->typeList()->getCurSelectedIdx(), l.formation);
        for (int k = 1; k <= 6; ++k) {
            const int c = l.cells[size_t(k - 1)];
            EXPECT_TRUE(cell(c).isEnable()) << "cell " << c;
            EXPECT_TRUE(cell(c).getView()->isVisible()) << "cell " << c;
            EXPECT_EQ(cell(c).getZhuLiIdX(), k) << "cell " << c;
            EXPECT_EQ(cellText(c), kNames[k - 1]) << "cell " << c;
            EXPECT_TRUE(iconShown(c)) << "cell " << c;
        }
        for (int c : l.hidden) {
            EXPECT_FALSE(cell(c).isEnable()) << "cell " << c;
            EXPECT_FALSE(cell(c).getView()->isVisible()) << "cell " << c;
            // A hidden cell must let go of the place it had under the previous formation: -1 for
            // the place and null for the position, not leftovers.
            EXPECT_EQ(cell(c).getZhuLiIdX(), -1) << "cell " << c;
            EXPECT_EQ(cell(c).getBattlePos(), nullptr) << "cell " << c;
        }
    }
    // three heroes in formation 3: places 1 and 3 on cells 1 and 5, the back row empty and labelled
    bposReply(1, 3, firstPlaces(3));
    EXPECT_EQ(cellText(1), kNames[0]);
    EXPECT_EQ(cellText(5), kNames[2]);
    // In formation 3 these cells carry places 4 to 6, which three heroes leave unheld. Such a cell
    // stays enabled and shows its row's label where the name would be, unlike a hidden cell.
    for (int c : {7, 8, 9}) {
        EXPECT_TRUE(cell(c).isEnable());
        EXPECT_EQ(cellText(c), "后排") << c;
        EXPECT_FALSE(iconShown(c)) << c;
    }
    // a formation without a row closes every cell, and says so
    engine::LogCapture log;
    // Set straight on the grid, as no reply is involved here; updateAllView then draws the cells
    // from the new id.
    tab->grid()->setFormationID(42);
    tab->grid()->updateAllView();
    for (int c = 1; c <= 9; ++c)
        EXPECT_FALSE(cell(c).isEnable()) << c;
    // One message for the whole change, not one for each of the nine cells.
    EXPECT_EQ(log.count("formation 42 has no row"), 1u);
}

TEST_F(FormationTabTest, APointOnAnEdgeTwoCellsShareBelongsToTheLowerNumberedOne) {
    teamData(1, 6);
    openTab(); // formation 1: cells 1, 3 and 5 hidden
    // Measured on the live layout in world coordinates, the space getPosWithTouchPos is given.
    // Hidden cells have a box too, which lets the cases aim at them.
    auto box = [&](int c) { return cellPart(c, "img_bottom")->getWorldBoundingBox(); };
    // the front row is the right-hand column, top to bottom 1, 2, 3; then 4 to 6 and 7 to 9
    ASSERT_FLOAT_EQ(box(4).getMinX(), box(7).getMaxX());
    // The two asserts are the ground for the cases below: if the boxes did not meet exactly, an
    // "edge" point would lie in a gap or inside a single cell and would not test a tie.
    ASSERT_FLOAT_EQ(box(1).getMinY(), box(2).getMaxY());
    struct Case {
        const char* what;
        engine::Vec2 point;
        int cell; // 0: none
    };
    // The tie is settled by number before visibility counts. On the edge of 2 and 3, cell 2 wins
    // and is open; on the edge of 1 and 2, hidden cell 1 wins, so the answer is none although cell
    // 2 is open. At the four-cell corner, 4 is the lowest.
    const std::vector<Case> cases = {
        {"the edge of 4 and 7", {box(4).getMinX(), box(4).getMidY()}, 4},
        {"the edge of 8 and 9", {box(8).getMidX(), box(8).getMinY()}, 8},
        {"the edge of 2 and 3 (3 hidden)", {box(2).getMidX(), box(2).getMinY()}, 2},
        {"the edge of 1 (hidden) and 2", {box(2).getMidX(), box(2).getMaxY()}, 0},
        {"the corner of 4, 5, 7 and 8", {box(4).getMinX(), box(4).getMinY()}, 4},
        {"inside hidden cell 5", {box(5).getMidX(), box(5).getMidY()}, 0},
        {"outside every cell", {box(7).getMinX() - 1, box(7).getMidY()}, 0},
    };
    for (const Case& c : cases) {
        // A null result is turned into 0, which no cell uses as its number.
        app::controler_team2_formation_show_pos_node* found = grid().getPosWithTouchPos(c.point);
        EXPECT_EQ(found ? found->getIdxInGroup() : 0, c.cell) << c.what;
    }
}

// Formation 1 with heroes on places 1 to 5: cell 9 (place 6) is open and empty.
TEST_F(FormationTabTest, DraggingAHeroSendsOneSwapOnlyOntoAnotherHeldCellAndThePictureFollows) {
    teamData(1, 5);
    openTab();
    ASSERT_TRUE(sent.connect());
    const engine::Vec2 outside{3, 3};
    struct Case {
        const char* what;
        int from;
        // Called inside the loop, after the reply has set the grid up again, not when the table is
        // built.
        std::function<engine::Vec2()> to;
        bool dragImage; // shown during the touch
        size_t sounds;
        // Entry h - 1 is the place of hero h, and -1 means none. nullopt means that nothing at all
        // may be sent.
        std::optional<Places> request;
    };
    // In formation 1 cell 2 is place 1, cell 7 is place 4 and cell 8 is place 5. Dropping cell 2
    // on cell 8 therefore exchanges the places of heroes 1 and 5, turning 1 2 3 4 5 into 5 2 3 4
    // 1; dropping it on cell 7 gives 4 2 3 1 5.
    const std::vector<Case> cases = {
        {"a tap on cell 2", 2, [&] { return centre(2); }, true, 1, std::nullopt},
        {"cell 2 onto cell 8", 2, [&] { return centre(8); }, true, 0,
         Places{5, 2, 3, 4, 1, -1, -1, -1, -1, -1, -1, -1}},
        {"cell 2 onto cell 7, the leader moved like any other", 2, [&] { return centre(7); }, true, 0,
         Places{4, 2, 3, 1, 5, -1, -1, -1, -1, -1, -1, -1}},
        {"outside every cell", 2, [&] { return outside; }, true, 0, std::nullopt},
        {"onto hidden cell 5", 2, [&] { return centre(5); }, true, 0, std::nullopt},
        {"onto substitute slot 1", 2, [&] { return slotCentre(1); }, true, 0, std::nullopt},
        {"onto open cell 9, whose place nobody holds", 2, [&] { return centre(9); }, true, 0, std::nullopt},
        {"from empty cell 9 onto cell 2", 9, [&] { return centre(2); }, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the swap of the case before, so that each case starts with heroes 1 to 5 on
        // places 1 to 5.
        bposReply(1, 1, firstPlaces(5));
        // Reading the count also resets it; the value is dropped so that the check after Ended
        // counts this touch alone.
        buttonSounds();
        const engine::Vec2 from = centre(c.from), to = c.to();
        touch(engine::TouchPhase::Began, from);
        EXPECT_EQ(tab->isDragging(), c.dragImage);
        EXPECT_EQ(drag()->isVisible(), c.dragImage);
        if (c.dragImage) {
            EXPECT_FALSE(iconShown(c.from)) << "the icon leaves its cell during the touch";
            // The touch arrives in world coordinates while the drag image is positioned inside the
            // tab's view, hence the conversion.
            EXPECT_EQ(drag()->getPosition(), tab->getView()->convertToNodeSpace(from));
        }
        touch(engine::TouchPhase::Moved, to);
        EXPECT_EQ(drag()->isVisible(), c.dragImage);
        if (c.dragImage) {
            EXPECT_EQ(drag()->getPosition(), tab->getView()->convertToNodeSpace(to));
        }
        touch(engine::TouchPhase::Ended, to);
        EXPECT_FALSE(drag()->isVisible());
        EXPECT_FALSE(tab->isDragging());
        EXPECT_EQ(buttonSounds(), c.sounds);
        const std::vector<mw::TeamBposWire> requests = bposRequests(sent.drain());
        if (!c.request) {
            EXPECT_TRUE(requests.empty());
            // Without a request no reply will come to redraw the cell, so the release itself must
            // restore the icon. Cell 9 is empty and had none to restore.
            EXPECT_EQ(iconShown(c.from), c.from != 9) << "the icon comes back";
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].team, 1);
        EXPECT_EQ(requests[0].formation, 1);
        EXPECT_EQ(requests[0].places, *c.request);
        // From here until the reply the swap is only asked for: the source cell must not show its
        // old hero again in the meantime.
        EXPECT_FALSE(iconShown(c.from)) << "the icon stays away until the reply";
        // Answers with exactly the places that were asked for, as a server that accepts the swap
        // would.
        bposReply(1, 1, *c.request);
        // Hero 1's new place tells the two swaps apart: place 5 is cell 8, place 4 is cell 7. Cell
        // 2 then shows the hero who came back in exchange, number 5 or number 4.
        const int target = c.from == 2 && c.request->at(0) == 5 ? 8 : 7;
        EXPECT_EQ(cellText(2), kNames[c.request->at(0) == 5 ? 4 : 3]);
        EXPECT_EQ(cellText(target), kNames[0]);
        EXPECT_TRUE(iconShown(2));
        EXPECT_TRUE(iconShown(target));
    }
}

TEST_F(FormationTabTest, AHeroTheHeroManagerLacksDrawsEmptyYetItsDragStillSwaps) {
    Places places = firstPlaces(2);
    // The first position holds a GUID with no owned hero behind it, which is different from
    // holding nobody: the cell draws as empty but can still be dragged.
    teamData(1, places, {"{not among the owned heroes}", kGuids[1]});
    openTab();
    ASSERT_TRUE(sent.connect());
    EXPECT_EQ(cellText(2), "前排");
    EXPECT_FALSE(iconShown(2));
    // a tap: the empty icon under the finger, and the cell stays drawn empty afterwards
    touch(engine::TouchPhase::Began, centre(2));
    // This is where it differs from a truly empty cell, from which no drag starts.
    ASSERT_TRUE(drag()->isVisible());
    auto* dragIcon = static_cast<engine::ui::ImageView*>(drag()->findByName("icon"));
    EXPECT_EQ(dragIcon->getImage().name, app::kHeroSmallFallback);
    touch(engine::TouchPhase::Ended, centre(2));
    // The release must redraw from the hero data rather than simply switch the icon back on, or a
    // hero that cannot be shown would appear.
    EXPECT_FALSE(iconShown(2));
    EXPECT_TRUE(sent.drain().empty());
    // dropped on cell 4: the swap goes out, as the position holds a GUID
    engine::injectDrag(centre(2), centre(4));
    const std::vector<mw::TeamBposWire> requests = bposRequests(sent.drain());
    ASSERT_EQ(requests.size(), 1u);
    // Cell 2 is place 1 and cell 4 is place 2, so the two entries trade values: 1 2 becomes 2 1.
    EXPECT_EQ(requests[0].places, (Places{2, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(FormationTabTest, TheChoiceListAsksForAFormationAndTheSelectionFollowsOnlyTheReply) {
    listen("newbieguide", "reaction");
    teamData(1, 3);
    openTab();
    ASSERT_TRUE(sent.connect());
    app::controler_team2_formation_type_group_node& list = *tab->typeList();
    // An assert, because the loop and the taps below dereference buttons 1 to 6.
    ASSERT_EQ(list.buttonCount(), 6u);
    for (int i = 1; i <= 6; ++i) {
        engine::Node* view = list.button(i)->getView();
        EXPECT_EQ(static_cast<engine::ui::Text*>(view->findByName("name"))->getString(), kFormationNames[i - 1]);
        EXPECT_EQ(static_cast<engine::ui::ImageView*>(view->findByName("img"))->getImage().name,
                  "icon/formations/formation_icon_" + std::to_string(i) + ".png");
        EXPECT_EQ(list.formationIDToPosIdx(i), i);
    }
    EXPECT_EQ(list.formationIDToPosIdx(7), std::nullopt);
    // Draining after the tap returns only what this tap sent and leaves the buffer empty for the
    // next one.
    auto tapButton = [&](int i) {
        engine::injectTouch(engine::worldCenterOf(*list.button(i)->getView()->findByName("btn")));
        return bposRequests(sent.drain());
    };
    // True only when the button's own flag, its check box and its marker picture all say so.
    auto selected = [&](int i) {
        auto* box = static_cast<engine::ui::CheckBox*>(list.button(i)->getView()->findByName("checkBox"));
        return list.button(i)->getSelected() && box->isSelected() &&
               list.button(i)->getView()->findByName("img_pos_selected")->isVisible();
    };
    EXPECT_TRUE(selected(1));

    // formation 3 at level 1: the places unchanged; the selection waits for the reply
    buttonSounds();
    std::vector<mw::TeamBposWire> r = tapButton(3);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].formation, 3);
    EXPECT_EQ(r[0].places, firstPlaces(3));
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(3));
    bposReply(1, 3, firstPlaces(3));
    EXPECT_TRUE(selected(3));
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(cellText(1), kNames[0]);
    EXPECT_EQ(cellText(5), kNames[2]);
    // the selected one again still asks
    EXPECT_EQ(tapButton(3).size(), 1u);
    // only button 6 reports to the guide, after its request
    EXPECT_EQ(tapButton(5).size(), 1u);
    // Covers the earlier taps as well: two on button 3 and one on button 5, all without a report.
    EXPECT_TRUE(heard.empty());
    r = tapButton(6);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].formation, 6);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].payload.get(2).asText(), "duiwu_formation_6");

    // the same id again selects nothing new but draws every button again
    size_t changes = 0;
    list.addEventListener([&](const std::string& event, app::controler_team2_formation_type_node*) {
        changes += event == "curSelectedPosChange";
    });
    // A deliberately wrong name on a button that is not selected; its return to the real one below
    // proves the redraw.
    static_cast<engine::ui::Text*>(list.button(2)->getView()->findByName("name"))->setString("x");
    // Formation 3 is still the selected one, since the later taps on 5 and 6 were never answered
    // by a reply.
    list.setCurSelectedFormationID(3);
    EXPECT_EQ(changes, 0u);
    EXPECT_EQ(static_cast<engine::ui::Text*>(list.button(2)->getView()->findByName("name"))->getString(), "偃月阵");
    // an id no button carries selects none, and says so
    engine::LogCapture log;
    list.setCurSelectedFormationID(7);
    EXPECT_EQ(list.getCurSelectedPos(), nullptr);
    EXPECT_FALSE(selected(3));
    EXPECT_EQ(log.count("formation 7 is not offered"), 1u);

    // the guide's rectangle of button 6: its view's origin (the layout puts it at the button's centre), no
    // half sizes added
    const engine::Vec2 o = list.button(6)->getView()->convertToWorldSpace({0, 0});
    const auto rect = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("duiwu_form_6");
    ASSERT_TRUE(rect);
    EXPECT_DOUBLE_EQ(rect->pos_x, o.x);
    EXPECT_DOUBLE_EQ(rect->pos_y, o.y);
    EXPECT_DOUBLE_EQ(rect->w, 100);
    EXPECT_DOUBLE_EQ(rect->h, 100);
}

TEST_F(FormationTabTest, TheSubstituteRowShowsEverySlotClosedAndOnlyPlaysItsSound) {
    Places places = firstPlaces(3);
    // Places above 6 belong to the substitute row, so heroes 4 and 5 stand behind slots 1 and 2.
    // The slots must look closed even so.
    places[3] = 7; // two substitutes
    places[4] = 8;
    teamData(1, places, std::vector<std::string>(kGuids, kGuids + 5));
    openTab();
    ASSERT_TRUE(sent.connect());
    app::controler_team2_formation_order_group_node& row = *tab->orderRow();
    ASSERT_EQ(row.slotCount(), 6u);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("slot " + std::to_string(n));
        app::controler_team2_formation_order_node& s = *row.slot(n);
        EXPECT_FALSE(s.isEnable());
        // The row continues the numbering of the six field places: slot 1 is place 7 and slot 6 is
        // place 12.
        EXPECT_EQ(s.getPosOnWar(), 6 + n);
        EXPECT_EQ(s.getBattlePos(), nullptr);
        EXPECT_EQ(static_cast<engine::ui::Text*>(s.getView()->findByName("name"))->getString(), "未开放");
        EXPECT_TRUE(s.getView()->findByName("img_lock")->isVisible());
        EXPECT_FALSE(s.getView()->findByName("heroIcon")->isVisible());
        EXPECT_EQ(s.getSelected(), n == 1);
        // A closed slot is not offered as a drop target, which is why a hero dropped on it sends
        // nothing.
        EXPECT_EQ(row.getPosWithTouchPos(slotCentre(n)), nullptr);
    }
    buttonSounds();
    touch(engine::TouchPhase::Began, slotCentre(2));
    touch(engine::TouchPhase::Moved, slotCentre(2) + engine::Vec2{4, 0});
    touch(engine::TouchPhase::Moved, slotCentre(3));
    touch(engine::TouchPhase::Ended, slotCentre(3));
    // Began, two Moved and Ended make four, even though the finger passes from slot 2 to slot 3 on
    // the way.
    EXPECT_EQ(buttonSounds(), 4u) << "every phase";
    EXPECT_FALSE(drag()->isVisible());
    // The selection slot 1 starts with is not moved by touching closed slots.
    EXPECT_TRUE(row.slot(1)->getSelected());
    EXPECT_FALSE(row.slot(2)->getSelected());
    EXPECT_TRUE(sent.drain().empty());
}

TEST_F(FormationTabTest, ThePowerFollowsOnlyItsOwnTeamAndTheReplyRedrawsFromItsOwnTeam) {
    // The first argument is the formation, not the team: team 1 stands in formation 2, as the
    // checks after the foreign reply rely on.
    teamData(2, 3);
    app::MAIN_PLAYER().getTeamManager().getTeam(1)->setPowerValue(50);
    openTab();
    app::model_teamManager& teams = app::MAIN_PLAYER().getTeamManager();
    EXPECT_EQ(shownText("text_powerValue"), "50");
    teams.getTeam(2)->setPowerValue(999);
    EXPECT_EQ(shownText("text_powerValue"), "50");
    tab->getView()->setVisible(false); // the other tab shown: the power is still written
    teams.getTeam(1)->setPowerValue(1234);
    EXPECT_EQ(shownText("text_powerValue"), "1234");

    // a reply naming team 3 redraws from team 1 and leaves the power text alone
    auto* power = static_cast<engine::ui::Text*>(tab->getView()->findByName("text_powerValue"));
    // Marker texts: "stale" has to be overwritten by the redraw, while "kept" has to survive it.
    power->setString("kept");
    static_cast<engine::ui::Text*>(cellPart(2, "text_name"))->setString("stale");
    bposReply(3, 5, firstPlaces(1));
    // The reply names formation 5, but the redraw reads team 1, which is still in formation 2,
    // where cell 2 is place 1.
    EXPECT_EQ(tab->typeList()->getCurSelectedIdx(), 2);
    EXPECT_EQ(cellText(2), kNames[0]);
    EXPECT_EQ(shownText("text_powerValue"), "kept");
    // shown again, it writes the power
    tab->updateViews();
    EXPECT_EQ(shownText("text_powerValue"), "1234");

    // once the node has left the scene neither listener acts
    power->setString("gone");
    static_cast<engine::ui::Text*>(cellPart(2, "text_name"))->setString("gone");
    // The nodes have to outlive this removal, as their texts are read again below.
    layout->removeFromParent();
    teams.getTeam(1)->setPowerValue(77);
    // This time the reply is for the tab's own team, so only the detached listeners can explain an
    // unchanged text.
    bposReply(1, 2, firstPlaces(3));
    EXPECT_EQ(power->getString(), "gone");
    EXPECT_EQ(cellText(2), "gone");
}

TEST_F(FormationTabTest, TheCloseButtonPlaysItsSoundClosesAndThenReportsExit) {
    teamData(1, 1);
    openTab();
    engine::Node* close = tab->getView()->findByName("btn_close");
    const engine::Vec2 o = close->convertToWorldSpace({0, 0});
    const auto rect = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("duiwu_exit");
    ASSERT_TRUE(rect);
    // Half of the 61-wide button, 30.5, is added to its origin on both axes. The rectangle of
    // formation button 6 gets no such offset, because its view's origin already lies at the
    // centre.
    EXPECT_DOUBLE_EQ(rect->pos_x, o.x + 30.5);
    EXPECT_DOUBLE_EQ(rect->pos_y, o.y + 30.5);
    EXPECT_DOUBLE_EQ(rect->w, 61);
    EXPECT_DOUBLE_EQ(rect->h, 61);
    listen("newbieguide", "reaction");
    buttonSounds();
    engine::injectTouch(engine::worldCenterOf(*close));
    EXPECT_EQ(buttonSounds(), 1u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].payload.get(1).asText(), "队伍");
    EXPECT_EQ(heard[0].payload.get(2).asText(), "exit");
}
