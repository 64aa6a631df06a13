// The hero upgrade pages over real sockets on the manual clock, for a level-1 role holding 100002
// unawakened, 10 of its fragments, 50 of item 90001, 300 hero soul, silver, ten skill books and
// item 90011: the hero button, the collection's view button, the upgrade screen; the skill tab at
// "0/0" and its refusal; the awakening (101002, "+1" on the row, the skill limit 1, the next costs);
// a skill level (1/1, the next refused); a profession level (row 2's item and cost), then the
// refusal at the player's level. Every redraw comes from the replies and pushes alone. Then the
// picker, opened by the event its callers send, over eleven pieces and nine heroes.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/public/heroConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/choose/chooseSystem.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiang/wujiangSystem.h"
#include "app/views/gameWorld/wujiang/wujiang_pages.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"
#include "engine/ui/PageView.h"
#include "server/ItemStore.h"
#include "support/ToastWatch.h"

namespace {

using namespace activitytest;

// The guid names the hero the role holds, not its template. The awakening turns template 100002
// into 101002 under the same guid, so lookups by this constant keep working through the whole
// test.
constexpr const char* kDiaochan = "{D0000000-0000-4000-8000-000000100002}";

// Pads one digit to two so that the last group keeps its twelve digits: piece 5 ends in
// 000000000005 and piece 11 in 000000000011. It holds for 0 to 99.
std::string pieceGuid(int i) {
    return "{E0000000-0000-4000-8000-0000000000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "}";
}
// Has room for one digit only, so i must stay within 0 to 9; the picker's nine heroes use 0 to 8.
std::string heroGuid(int i) {
    return "{H0000000-0000-4000-8000-00000000000" + std::to_string(i) + "}";
}

class HeroUpgradeRoad : public ActivityRoad {
protected:
    // The lambda sets the role up before the game world is entered. The amounts are exact, so each
    // count the test reads can be worked out from here.
    bool enterUpgrade() {
        return enterGameWorld([](devserver::Role& r) {
            r.level = 1;
            r.gold = 1000000;
            r.jianghun = 300;
            r.holdings.heroes.clear();
            devserver::ServerHero h;
            h.guid = kDiaochan;
            h.templateId = 100002;
            r.holdings.heroes.push_back(h);
            // The hero list was just replaced, so every position is emptied too; otherwise a team
            // could still name a hero the role no longer holds.
            for (auto& team : r.equipment.teams)
                for (auto& pos : team.positions)
                    pos.hero = devserver::kNullGuid;
            // Ten fragments, 50 of item 90001 and 300 hero soul pay for exactly one awakening,
            // which is why the screen shows 10/10, 50/50 and 300/300 before it and zeros after it.
            r.holdings.fragments = {{100002, 10}};
            r.items.clear();
            devserver::giveItems(r, 90001, 50);
            devserver::giveItems(r, 10001, 10);
            devserver::giveItems(r, 90011, 5);
        });
    }
    // Looks the screen up anew at each call and gives null while there is no system or no open
    // screen, so a test can check that the screen is gone.
    static app::UI_Wujiangup* upgrade() {
        app::wujiangupSystem* s = app::wujiangupSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Wujiang* collection() {
        app::wujiangSystem* s = app::wujiangSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    // Walks the player's way in: the hero button, the wait for the collection, then the view
    // button on its first entry. The role holds one hero, so entry 0 is the right one. A missing
    // button or screen gives null, which the caller asserts on.
    app::UI_Wujiangup* openUpgrade() {
        if (!engine::tapNodeByName("btn_wujiang") || !runUntil([] { return collection() != nullptr; }))
            return nullptr;
        advance(1.0);
        engine::Node* view = collection()->pageAt(0)->item(0)->getResourceNode()->findByName("btn_ck");
        if (!view)
            return nullptr;
        tap(view);
        advance(1.0);
        return upgrade();
    }
    void tapTab(app::UI_Wujiangup* up, const char* tab) {
        tap(up->part(tab));
        advance(0.2);
    }
    // Gives an empty string when no toast is up, so a wait can poll it before the first one
    // appears.
    static std::string lastBar() {
        std::vector<std::string> all = toasts();
        return all.empty() ? std::string() : all.back();
    }
    // Counts the messages of this name that reached the server, so a test can tell one request
    // from a repeated one. Each comparison adds 0 or 1.
    size_t received(const char* name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    // Fetched again at each use and not kept, because replies change the hero between the checks.
    static const app::hero* diaochan() { return app::MAIN_PLAYER().getHeroManager().getHero(kDiaochan); }
};

TEST_F(HeroUpgradeRoad, SkillAwakeningAndProfessionFromTheRepliesAlone) {
    ASSERT_TRUE(enterUpgrade());
    // Starts after the entry, so lines logged while entering do not count. Whatever is logged at
    // warning level from here on fails the test at its end.
    engine::LogCapture log(engine::LogLevel::Warn);
    app::UI_Wujiangup* up = openUpgrade();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->current(), kDiaochan);
    // The attribute page: the attack type of profession 4 and the totals at the player's level.
    EXPECT_EQ(text(up->page(1), "Text_1_0"), app::heroConfig_toStrAtkType(4) + ":");
    EXPECT_EQ(text(up->page(1), "Text_1_0_3"), std::to_string(diaochan()->getAttackTotal()));

    // Skill tab: never awakened, so "0/0" and a refusal.
    tapTab(up, "tab_jineng");
    engine::Node* skill = up->page(4);
    EXPECT_EQ(text(skill, "Text_34_0"), "0/0");
    EXPECT_EQ(text(skill, "Text_34_0_1"), "0/0");
    EXPECT_EQ(text(skill, "Text_34"), "0");
    tap(skill->findByName("Button_3"));
    // The refusal is awaited by its text from the error table; the next line pins that text
    // itself, so a changed table entry is noticed too.
    ASSERT_TRUE(runUntil([] { return lastBar() == app::getErrorDescribe(app::eHUE_MaxSkillLv); }));
    EXPECT_EQ(lastBar(), "技能强度达到最大");

    // Awakening: the amounts, then the reply and its push redraw into 101002.
    tapTab(up, "tab_juexing");
    engine::Node* wake = up->page(2);
    EXPECT_EQ(text(wake, "Text_34"), "10/10");
    EXPECT_EQ(text(wake, "Text_34_0"), "50/50");
    EXPECT_EQ(text(wake, "Text_34_0_0"), "300/300");
    EXPECT_EQ(text(wake, "Text_34_0_0_0"), "100000");
    EXPECT_EQ(text(wake, "Text_15_1"), "貂蝉");
    EXPECT_FALSE(shown(wake, "Panel_2"));
    tap(wake->findByName("Button_3"));
    // The wait ends as soon as the hero carries the new template id. The short advance after it
    // gives the redraw its time before the texts are read.
    ASSERT_TRUE(runUntil([] { return diaochan() && diaochan()->id == 101002; }));
    advance(0.2);
    EXPECT_EQ(received("MSG_C2MS_SEND_HERO_EVOLUTION"), 1u);
    EXPECT_EQ(text(up->list()->row(0)->getResourceNode(), "count_0"), "+1");
    EXPECT_EQ(text(wake, "Text_34"), "0/20") << "the next awakening's costs";
    EXPECT_EQ(text(wake, "Text_34_0"), "0/50");
    EXPECT_EQ(text(wake, "Text_34_0_0"), "0/600");
    EXPECT_EQ(text(wake, "Text_34_0_0_0"), "200000");
    // The skill page is read while the awakening tab is the one selected: the same node, fetched
    // before the awakening, must already show the new limit and costs.
    EXPECT_EQ(text(skill, "Text_34_0"), "0/1") << "the skill limit";
    EXPECT_EQ(text(skill, "Text_34"), "50000");
    EXPECT_EQ(text(skill, "Text_34_0_1"), "10/10");

    // A skill level: 1/1, the next refused.
    tapTab(up, "tab_jineng");
    tap(skill->findByName("Button_3"));
    ASSERT_TRUE(runUntil([] { return diaochan()->getSkillLv() == 1; }));
    advance(0.2);
    EXPECT_EQ(text(skill, "Text_34_0"), "1/1");
    EXPECT_EQ(text(skill, "Text_34_0_1"), "0/0");
    // The same text was already shown for the first refusal, so waiting on lastBar() could end on
    // the old toast. The watch is set up before the tap and waits for a new one.
    const testsupport::ToastWatch atMost(notice());
    tap(skill->findByName("Button_3"));
    ASSERT_TRUE(runUntil([&] { return atMost.shown(); }));
    EXPECT_EQ(atMost.text(), "技能强度达到最大");
    EXPECT_EQ(diaochan()->getSkillLv(), 1);

    // Profession: to level 1 (row 2's item and cost next), then refused at the player's level.
    tapTab(up, "tab_qianghua");
    engine::Node* occu = up->page(3);
    EXPECT_EQ(text(occu, "Text_22"), "5/1");
    // The level over its limit, which is the player's own level of 1. The text above it is the
    // item held over the item needed, 5/1 now and 4/1 after one level.
    EXPECT_EQ(text(occu, "Text_22_1"), "0/1");
    EXPECT_EQ(text(occu, "Text_34"), "10000");
    tap(occu->findByName("Button_3"));
    ASSERT_TRUE(runUntil([] { return diaochan()->occupatpower == 1; }));
    advance(0.2);
    EXPECT_EQ(text(occu, "Text_22"), "4/1");
    EXPECT_EQ(text(occu, "Text_22_1"), "1/1");
    EXPECT_EQ(text(occu, "Text_34"), "20000");
    const testsupport::ToastWatch refused(notice());
    tap(occu->findByName("Button_3"));
    ASSERT_TRUE(runUntil([&] { return refused.shown(); }));
    EXPECT_EQ(refused.text(), app::getErrorDescribe(app::eHUE_NotEnoughLv));
    EXPECT_EQ(diaochan()->occupatpower, 1);
    // Read from the server's account, so the costs are checked where they are kept and not only in
    // the client's texts.
    const devserver::Role stored = loginGame->accounts().find(user())->role;
    EXPECT_EQ(devserver::heldItems(stored, 90001), 0);
    EXPECT_EQ(devserver::heldItems(stored, 10001), 0);
    EXPECT_EQ(devserver::heldItems(stored, 90011), 4);
    // The awakening took 100000, the skill level 50000 and the profession level 10000, which
    // leaves 840000. The refused taps took nothing.
    EXPECT_EQ(stored.gold, 1000000 - 100000 - 50000 - 10000);

    // A logout with the screen open, then it opens again.
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    // The screen must not come back by itself after the login. The page pointers taken before the
    // logout belong to the old screen and are not used again.
    EXPECT_EQ(upgrade(), nullptr);
    app::UI_Wujiangup* again = openUpgrade();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(text(again->page(4), "Text_34_0"), "1/1");
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.tag << ": " << line.text;
}

// Takes over the toast helpers and replaces the role's heroes with its own. None of them has the
// guid behind diaochan(), so that helper is of no use in these tests.
class PickerRoad : public HeroUpgradeRoad {
protected:
    // Entry i becomes the piece with pieceGuid(i). The ids are deliberately out of order, so the
    // picker's list cannot be taken for the order in which the role holds them.
    static constexpr int64_t kPieces[] = {40012, 10011, 30011, 20011, 50011, 10012, 40011, 20012, 30012, 10013, 40013};
    bool enterPicker(bool worn = false) {
        return enterGameWorld([worn](devserver::Role& r) {
            r.equCaps = 50;
            r.equipment.pieces.clear();
            for (int i = 0; i < 11; ++i) {
                devserver::ServerEquip e;
                e.guid = pieceGuid(i);
                e.id = kPieces[i];
                r.equipment.pieces.push_back(e);
            }
            devserver::ServerEquip red;
            // The tail EE cannot clash with pieceGuid, which ends in decimal digits.
            red.guid = "{E0000000-0000-4000-8000-0000000000EE}";
            red.id = 60011;
            r.equipment.pieces.push_back(red);
            for (auto& team : r.equipment.teams)
                for (auto& pos : team.positions) {
                    pos.hero = devserver::kNullGuid;
                    for (auto& e : pos.equips)
                        e = devserver::kNullGuid;
                }
            if (worn) { // a twelfth piece, a white weapon that team 1's leader wears
                devserver::ServerEquip e;
                e.guid = pieceGuid(11);
                e.id = 10011;
                r.equipment.pieces.push_back(e);
                // Must come after the loop that empties all positions, which would otherwise take
                // the weapon off again.
                r.equipment.teams[0].positions[0].equips[0] = e.guid;
            }
            r.holdings.heroes.clear();
            const int64_t heroes[] = {100301, 100302, 100303, 100304, 100305, 100306, 100102, 100104, 100002};
            for (int i = 0; i < 9; ++i) {
                devserver::ServerHero h;
                h.guid = heroGuid(i);
                h.templateId = heroes[i];
                r.holdings.heroes.push_back(h);
            }
        });
    }
    static app::UI_Choose* picker() {
        app::chooseSystem* s = app::chooseSystemOfRegistry();
        return s ? s->choose() : nullptr;
    }
    // Opens the picker through the global event, lets half a second pass and returns what is open
    // then. A refused opening gives null.
    app::UI_Choose* openPicker(const app::Value& payload) {
        app::dispatchGlobaleEvent("choose_ctrl", "open", payload);
        advance(0.5);
        return picker();
    }
    // Lists in a Value count from 1, so the loop runs from 1 up to and including the length, and
    // the key is passed as a double.
    static std::vector<std::string> answerOf(const logintest::Heard& h) {
        std::vector<std::string> out;
        const app::Value data = h.payload.get("data");
        for (size_t k = 1; k <= data.length(); ++k)
            out.push_back(data.get(app::Value(double(k))).asText(""));
        return out;
    }
    // Pages count from 1 here, as in the page text, while scrollToPage counts from 0. The advance
    // outlasts the 0.1 second scroll. A failed assertion leaves only this helper, not the test
    // that called it.
    void turnTo(app::UI_Choose* p, int page) {
        auto* view = p->part("PageView_1");
        ASSERT_NE(view, nullptr);
        dynamic_cast<engine::ui::PageView*>(view)->scrollToPage(page - 1, 0.1f);
        advance(0.3);
    }
    // Both indices count from 0, so entry(p, 1, k) belongs to turnTo(p, 2). The page must have
    // been built already: the picker builds pages as it is turned.
    static engine::Node* entry(app::UI_Choose* p, size_t page, size_t k) {
        return p->builtPage(page)->items()[k]->getResourceNode();
    }
};

TEST_F(PickerRoad, EightOfElevenPiecesAndNineHeroesThenTheLimitOneAnswer) {
    ASSERT_TRUE(enterPicker());
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("choose", "updatedata");
    listen("choose", "updatedataCs");
    app::UI_Choose* p = openPicker(app::Value::record({{"num", 8}, {"mode", 1}}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->displayMode(), 1);
    ASSERT_EQ(p->rightData().size(), 11u) << "the red piece is not offered";
    EXPECT_EQ(p->maxpage(), 4);
    // Only the first two of the four pages exist at the opening; later ones are built when the
    // page before them shows.
    EXPECT_EQ(p->builtPages(), 2u);
    EXPECT_EQ(text(p->getResourceNode(), "page"), "当前页:1/4");

    // Heroes: nine on three pages, the third built when the second shows.
    tap(p->part("tab_2"));
    advance(0.2);
    EXPECT_EQ(p->displayMode(), 2);
    ASSERT_EQ(p->rightData().size(), 9u);
    EXPECT_EQ(p->maxpage(), 3);
    EXPECT_EQ(p->builtPages(), 2u);
    for (size_t k = 0; k < 4; ++k)
        tap(entry(p, 0, k));
    turnTo(p, 2);
    EXPECT_EQ(p->builtPages(), 3u);
    EXPECT_EQ(text(p->getResourceNode(), "page"), "当前页:2/3");
    for (size_t k = 0; k < 4; ++k)
        tap(entry(p, 1, k));
    // Four marks on each of two pages reach the limit of 8, so the next mark is the first that can
    // be refused.
    EXPECT_EQ(p->getCountWithChoose(), 8);
    turnTo(p, 3);
    tap(entry(p, 2, 0));
    EXPECT_EQ(p->getCountWithChoose(), 8) << "the ninth mark is refused";
    EXPECT_EQ(lastBar(), "已达到最大可选择数量");
    // Unmark the fourth, then the ninth goes in: the answer in list order.
    turnTo(p, 1);
    tap(entry(p, 0, 3));
    turnTo(p, 3);
    tap(entry(p, 2, 0));
    std::vector<std::string> expected;
    // Four heroes stand on a page, so the fourth has index 3 and the lone one on page 3 has index
    // 2 * 4 + 0 = 8. Index 3 is left out, and 8 comes last by its place in the list.
    for (size_t k : {0, 1, 2, 4, 5, 6, 7, 8})
        expected.push_back(p->rightData()[k]);
    tap(p->part("button_exit"));
    // The answer is sent with the tap itself, before any time passes; the screen goes only after
    // the advance below.
    ASSERT_EQ(heardCount("choose_updatedata"), 1u);
    // The answer carries the tab shown at the close, not the mode 1 the picker was opened with.
    EXPECT_EQ(heard.back().payload.get("mode").asInt(), 2);
    EXPECT_EQ(answerOf(heard.back()), expected);
    advance(0.5);
    EXPECT_EQ(picker(), nullptr);

    // Limit 1, rebirth candidates: the red piece only; the first mark answers and closes.
    p = openPicker(app::Value::record({{"num", 1}, {"mode", 2}}));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->rightData().size(), 1u);
    EXPECT_FALSE(shown(p->getResourceNode(), "Button_3")) << "no filter for rebirth";
    tap(entry(p, 0, 0));
    // With a limit of 1 the answer goes out under the other event name, which is why both were
    // listened to.
    ASSERT_EQ(heardCount("choose_updatedataCs"), 1u);
    EXPECT_EQ(answerOf(heard.back()), std::vector<std::string>{"{E0000000-0000-4000-8000-0000000000EE}"});
    // The picker still exists while it fades, so p may be read here but not after the next
    // advance.
    EXPECT_TRUE(p->isClosing());
    advance(0.5);
    EXPECT_EQ(picker(), nullptr);

    // A bad opening opens nothing.
    app::dispatchGlobaleEvent("choose_ctrl", "open", app::Value::record({{"mode", 1}}));
    advance(0.2);
    EXPECT_EQ(picker(), nullptr);
    // The payload had no "num". Its one warning is expected, so the log is cleared after the
    // check; otherwise the loop at the end would fail on it.
    EXPECT_EQ(log.count("no limit"), 1u);
    log.clear();

    // A logout with the picker open, then it opens again.
    ASSERT_NE(openPicker(app::Value::record({{"num", 8}, {"mode", 1}})), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(picker(), nullptr);
    ASSERT_NE(openPicker(app::Value::record({{"num", 8}, {"mode", 1}})), nullptr);
    EXPECT_EQ(picker()->rightData().size(), 11u);
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.tag << ": " << line.text;
}

TEST_F(PickerRoad, HandedInHeroesMarkOnceFiltersClearMarksAndTheCloseTakesTheEffectsOff) {
    ASSERT_TRUE(enterPicker(true));
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("choose", "updatedata");
    // Three heroes handed in: the equipment tab opens unmarked, the first hero tab marks them.
    app::Value picks = app::Value::list({app::Value::record({{"guid", app::Value(heroGuid(0))}}),
                                         app::Value::record({{"guid", app::Value(heroGuid(7))}}),
                                         app::Value::record({{"guid", app::Value(heroGuid(8))}})});
    app::UI_Choose* p = openPicker(app::Value::record({{"num", 8}, {"mode", 1}, {"choose", picks}, {"type_", 2}}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->displayMode(), 1);
    // The handed-in guids are heroes, so nothing on the equipment tab can match them and they wait
    // for the hero tab.
    EXPECT_EQ(p->getCountWithChoose(), 0);
    EXPECT_EQ(p->rightData().size(), 11u) << "the worn piece is not offered";
    tap(p->part("tab_2"));
    EXPECT_EQ(p->getCountWithChoose(), 3);
    EXPECT_TRUE(p->builtPage(0)->items()[0]->ticked()) << "the lowest star first: hero 0";
    tap(p->part("tab_1"));
    tap(p->part("tab_2"));
    // Changing the tab drops the marks, and the picks were used up on the first visit, so the
    // second visit starts at 0.
    EXPECT_EQ(p->getCountWithChoose(), 0) << "handed-in picks mark once";

    // The hero filter: group 0, highest star first; a mark, then a filter clears it.
    tap(entry(p, 0, 0));
    EXPECT_EQ(p->getCountWithChoose(), 1);
    tap(p->part("Button_3"));
    advance(0.5);
    app::GameDialog* heroFilter = onNotice("heroscreen");
    ASSERT_NE(heroFilter, nullptr);
    EXPECT_EQ(text(heroFilter, "Text_5_3"), "副将x6");
    tap(heroFilter->layoutNode("Button_1_3_1_0"));
    advance(0.5);
    EXPECT_EQ(onNotice("heroscreen"), nullptr);
    EXPECT_EQ(p->getCountWithChoose(), 0);
    const std::vector<std::string> all = p->rightData();
    // Group 0 keeps all nine heroes but turns the order round: the highest star is now in front,
    // where the list began with the lowest.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(app::MAIN_PLAYER().getHeroManager().getHero(all.front())->getStar(), 5);
    EXPECT_EQ(app::MAIN_PLAYER().getHeroManager().getHero(all.back())->getStar(), 3);

    // The equipment filter narrows the smeltable free pieces (the red one among them): weapons and
    // whites leave out the worn piece; red (10) is empty.
    tap(p->part("tab_1"));
    // Pairs of filter group and expected count. Weapons are the six ids ending in 11, from 10011
    // to 60011; whites are 10011, 10012 and 10013. Group 0 comes last so that the list is back at
    // all 12 pieces, on four pages, for the steps below.
    const std::pair<int, size_t> groups[] = {{1, 6}, {5, 3}, {10, 0}, {0, 12}};
    for (const auto& [group, count] : groups) {
        tap(p->part("Button_3"));
        advance(0.5);
        // Choosing a group closes the dialog, so it is opened and looked up again in each round.
        app::GameDialog* equipFilter = onNotice("equip_screen");
        ASSERT_NE(equipFilter, nullptr);
        tap(equipFilter->layoutNode("button_screen_" + std::to_string(group)));
        advance(0.5);
        EXPECT_EQ(p->rightData().size(), count) << "group " << group;
        // The worn piece is a second 10011, so it fits both the weapon and the white group; only
        // its being worn keeps it out.
        EXPECT_EQ(std::count(p->rightData().begin(), p->rightData().end(), pieceGuid(11)), 0) << group;
        EXPECT_EQ(text(p->getResourceNode(), "page"), "当前页:1/" + std::to_string(app::choose::pageCount(count, 3)));
    }

    // Closing on the page of the orange and red pieces takes their effects off before the fade.
    turnTo(p, 2);
    // Turned one page at a time, because the fourth page is built only when the third shows.
    turnTo(p, 3);
    turnTo(p, 4);
    auto effects = [&] {
        size_t n = 0;
        // A std::function, since the lambda has to call itself to reach the children at every
        // depth.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            n += node->typeName() == "Armature";
            for (auto& c : node->getChildren())
                walk(c.get());
        };
        // Index 3 is the fourth page. It is walked again after the exit tap, while the picker is
        // still fading and the page still exists.
        walk(p->builtPage(3)->node().get());
        return n;
    };
    EXPECT_EQ(effects(), 2u) << "the orange and the red piece's effects";
    tap(p->part("button_exit"));
    // No time passes between the tap and this count, so the effects must go with the tap and not
    // with the end of the fade.
    EXPECT_EQ(effects(), 0u);
    ASSERT_EQ(heardCount("choose_updatedata"), 1u);
    // A close with nothing marked still answers, with an empty list.
    EXPECT_EQ(answerOf(heard.back()), std::vector<std::string>{}) << "nothing marked";
    advance(0.5);
    EXPECT_EQ(picker(), nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.tag << ": " << line.text;
}

} // namespace
