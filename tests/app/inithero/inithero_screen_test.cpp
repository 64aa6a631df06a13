// The role-creation screen against the development server: the starting heroes, choosing one,
// the name limits, the random names ten at a time, creating the role, a refused name, replies
// that never come and a connection lost on the screen.
#include "InitHeroFixture.h"

#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/net/LoginFlow.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using namespace initherotest;
namespace mw = app::msgwire;

namespace {

std::string textOf(app::UI_hero_item& item, const char* name) {
    auto* label = dynamic_cast<engine::ui::Text*>(item.layoutNode(name));
    return label ? label->getString() : "<no label " + std::string(name) + ">";
}

std::string backOf(app::UI_hero_item& item) {
    auto* back = dynamic_cast<engine::ui::ImageView*>(item.layoutNode("back"));
    return back ? back->getImage().name : "<no back>";
}

// Which items show the chosen frame.
std::vector<bool> chosenMarks(app::UI_InviHero& view) {
    std::vector<bool> marks;
    for (const auto& item : view.heroItems())
        marks.push_back(backOf(*item) == app::kHeroItemChosenFrame);
    return marks;
}

} // namespace

TEST_F(InitHeroTest, OpensWithTheFourStartingHeroesTheFirstChosenAndOneRandomName) {
    enterRoleCreation();
    app::UI_InviHero& screen = *view();
    auto* layers = scene()->getComponentAs<app::component_layerManager>("layerManager");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(screen.getParent(), layers->getLayer(app::LAYER_ID_UI));
    ASSERT_EQ(screen.heroItems().size(), 4u);
    const std::vector<int> ids = {100120, 100126, 100106, 100104};
    const std::vector<float> xs = {-578, -278, 22, 322};
    for (size_t i = 0; i < ids.size(); ++i) {
        app::UI_hero_item& item = *screen.heroItems()[i];
        EXPECT_EQ(item.HeroTemple, ids[i]);
        EXPECT_FLOAT_EQ(item.getPositionX(), xs[i]) << ids[i];
        EXPECT_FLOAT_EQ(item.getPositionY(), 0) << ids[i];
        EXPECT_EQ(item.getParent(), screen.layoutNode("heronode"));
        EXPECT_EQ(textOf(item, "heroname"), app::GetHeroTemplate(ids[i])->name);
        // The large portrait sits in its holder: each hero's own picture.
        ASSERT_NE(item.avatar(), nullptr);
        ASSERT_NE(item.avatar()->getResourceNode(), nullptr);
        EXPECT_EQ(item.avatar()->getRootNode()->getParent(), item.layoutNode("roleimage"));
        auto* icon = item.avatar()->getResourceNode()->getChildByNameAs<engine::ui::ImageView>("icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getImage().name,
                  "icon/heros_big/role_" + std::to_string(app::GetHeroTemplate(ids[i])->bigID) + ".png");
    }
    EXPECT_EQ(chosenMarks(screen), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(logic()->chooseTemple, 100120);

    // Level-1 values: whole part of per-level + base. Huang Zhong is a physical attacker, Cheng Yu
    // casts magic.
    app::UI_hero_item& huang = *screen.heroItems()[0];
    EXPECT_EQ(textOf(huang, "attribute_act"), "物攻:991");
    EXPECT_EQ(textOf(huang, "attribute_hp"), "生命:6199");
    EXPECT_EQ(textOf(huang, "attribute_defense_w"), "物防:148");
    EXPECT_EQ(textOf(huang, "attribute_defense_f"), "法防:99");
    EXPECT_EQ(textOf(huang, "attribute_act_f"), "") << "kept as the layout has it";
    EXPECT_EQ(textOf(*screen.heroItems()[1], "attribute_act"), "法攻:960");

    // One request of ten names; the field shows the reply's first name and the cache the rest.
    const auto asked = requests(app::MSG_C2MS_ROLE_GET_RANDOM_NAME);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].fields.size(), 1u);
    EXPECT_EQ(asked[0].fields[0].integer, 10);
    const auto sent = replies(app::MSG_MS2C_RANDOM_NAME_REPLY);
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<std::string> names = namesOf(sent[0]);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(nameText(), names[0]);
    EXPECT_EQ(logic()->nameList.size(), 9u);

    // Touches are free, the login time-out check is stopped, and the screen waits for nothing.
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
    EXPECT_EQ(app::gameTcp().TimeOutCheckScheduler, 0u);
    EXPECT_FALSE(logic()->isWaitingForNames());
}

// Both card backs are frames of the screen's own sheet: no placeholder and no warning for either
// when the chosen card changes.
TEST_F(InitHeroTest, TheCardBacksAreFramesOfTheScreensSheet) {
    engine::LogCapture log(engine::LogLevel::Warn);
    enterRoleCreation();
    tapHero(1);
    director()->advance(0.1);
    ASSERT_EQ(chosenMarks(*view()), (std::vector<bool>{false, true, false, false}));
    for (const char* frame : {app::kHeroItemChosenFrame, app::kHeroItemNotChosenFrame}) {
        engine::SpriteFramePtr f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        ASSERT_NE(f, nullptr) << frame;
        ASSERT_NE(f->getTexture(), nullptr) << frame;
        EXPECT_FALSE(f->getTexture()->isPlaceholder()) << frame;
        EXPECT_EQ(f->getTexture()->getPath(), "ui_image/inithero/inithero.png") << frame;
    }
    EXPECT_EQ(log.count("ui_image/inithero"), 0u);
}

TEST_F(InitHeroTest, TappingAHeroMovesTheMarkAndCreateSendsThatHeroWithTheName) {
    enterRoleCreation();
    app::UI_InviHero& screen = *view();

    tapHero(0); // the chosen one: nothing changes
    director()->advance(0.1);
    EXPECT_EQ(logic()->chooseTemple, 100120);
    EXPECT_EQ(chosenMarks(screen), (std::vector<bool>{true, false, false, false}));

    tapHero(2);
    director()->advance(0.1);
    EXPECT_EQ(logic()->chooseTemple, 100106);
    EXPECT_EQ(chosenMarks(screen), (std::vector<bool>{false, false, true, false}));

    typeName("赵子龙");
    tapOk();
    EXPECT_EQ(lockCount(), 1) << "touches locked while the request is out";
    ASSERT_TRUE(waitForRequests(app::MSG_C2MS_ROLE_CREATE_ROLE, 1));
    const auto create = requests(app::MSG_C2MS_ROLE_CREATE_ROLE).at(0);
    ASSERT_EQ(create.fields.size(), 2u);
    EXPECT_EQ(create.fields[0].integer, 100106);
    EXPECT_EQ(create.fields[1].text, "赵子龙");
    EXPECT_EQ(app::InviHeroName(), "赵子龙");

    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD_RES_LOADING});
    EXPECT_TRUE(loginGame->accounts().roleNameTaken("赵子龙"));
    EXPECT_EQ(lockCount(), 1) << "the hold stays through the loading scene";

    // Once the scene is gone its listeners are gone: a late names reply reaches nobody.
    director()->advance(2.5);
    for (const char* event : {"create", "choosehero", "queding", "random_name", "updatename", "create_fail"})
        EXPECT_EQ(app::GLOBAL_EVENT_DISPTACHER()->customListenerCount(
                      app::createGlobaleEventName(app::kInitHeroModule, event)),
                  0u)
            << event;
    EXPECT_EQ(testsupport::shownPrompts().size(), 0u) << "no time-out toast after the change either";
    director()->advance(10);
    EXPECT_EQ(testsupport::shownPrompts().size(), 0u);
}

// ---------------------------------------------------------------- the name limits

struct NameCase {
    const char* what;
    std::string name;
    const char* toast; // null: the name is sent
};

TEST_F(InitHeroTest, NameLimitsAreTheWidthInTheNameFontNotTheByteCount) {
    // Widths in the name font at size 20: a Chinese character 20, a Latin letter, a blank or an
    // emoji 10. The server refuses every name here, so that the screen stays for the next row.
    const std::vector<NameCase> cases = {
        {"empty", "", app::kEmptyRoleNameText},
        {"only blanks (30 wide)", "   ", nullptr},
        {"eleven letters (110 wide)", "abcdefghijk", nullptr},
        {"twelve letters (120 wide)", "abcdefghijkl", app::kRoleNameTooLongText},
        {"five Chinese characters, 15 bytes (100 wide)", "诸葛孔明亮", nullptr},
        {"Chinese and Latin mixed (110 wide)", "司马仲达abc", nullptr},
        {"Chinese and Latin mixed (120 wide)", "司马仲达abcd", app::kRoleNameTooLongText},
        {"six Chinese characters, 18 bytes (120 wide)", "诸葛孔明亮亮", app::kRoleNameTooLongText},
        {"eleven emoji, 44 bytes (110 wide): the server judges bytes", "😀😀😀😀😀😀😀😀😀😀😀", nullptr},
    };
    server.route(app::MSG_C2MS_ROLE_CREATE_ROLE, [](devserver::Session& s, engine::CRecvMsg&) {
        s.send(mw::encode(app::MSG_MS2C_CREATE_ROLE_REPLY, mw::ResultReply{app::eRI_ReName}));
    });
    enterRoleCreation();
    const std::string refused = app::getErrorDescribe(app::eRI_ReName);
    size_t sent = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clearShownPrompts();
        typeName(c.name);
        tapOk();
        if (c.toast) {
            ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
            EXPECT_EQ(testsupport::shownPrompts()[0].text, c.toast);
            EXPECT_EQ(lockCount(), 0);
            director()->advance(0.2);
            EXPECT_EQ(requests(app::MSG_C2MS_ROLE_CREATE_ROLE).size(), sent) << "nothing sent";
            continue;
        }
        ++sent;
        ASSERT_TRUE(waitForRequests(app::MSG_C2MS_ROLE_CREATE_ROLE, sent));
        EXPECT_EQ(requests(app::MSG_C2MS_ROLE_CREATE_ROLE).back().fields.at(1).text, c.name);
        ASSERT_TRUE(runUntil([&] { return toastCount(refused) == 1; }));
        EXPECT_EQ(lockCount(), 0);
    }
}

// ---------------------------------------------------------------- random names

TEST_F(InitHeroTest, TenRandomNamesFeedTenPressesAndTheNextPressAsksAgain) {
    enterRoleCreation();
    const std::vector<std::string> first = namesOf(replies(app::MSG_MS2C_RANDOM_NAME_REPLY).at(0));
    ASSERT_EQ(first.size(), 10u);
    for (size_t i = 1; i < first.size(); ++i) {
        tapRandom();
        EXPECT_EQ(nameText(), first[i]) << "press " << i;
    }
    director()->advance(0.2);
    EXPECT_EQ(requests(app::MSG_C2MS_ROLE_GET_RANDOM_NAME).size(), 1u) << "nine presses from the cache";

    tapRandom(); // the cache is empty: a new request, and the field keeps its name till the reply
    EXPECT_EQ(nameText(), first[9]);
    ASSERT_TRUE(waitForRequests(app::MSG_C2MS_ROLE_GET_RANDOM_NAME, 2));
    ASSERT_TRUE(runUntil([&] { return replies(app::MSG_MS2C_RANDOM_NAME_REPLY).size() == 2; }));
    const std::vector<std::string> second = namesOf(replies(app::MSG_MS2C_RANDOM_NAME_REPLY).at(1));
    ASSERT_TRUE(runUntil([&] { return nameText() == second.at(0); }));
    EXPECT_EQ(logic()->nameList.size(), 9u);
    EXPECT_NE(second, first);

    // A reply without names changes nothing and leaves the empty cache empty; the next press asks.
    for (size_t i = 1; i < second.size(); ++i)
        tapRandom();
    EXPECT_EQ(nameText(), second.back());
    listen(app::kInitHeroModule, "updatename");
    ASSERT_TRUE(server.push(mw::encode(app::MSG_MS2C_RANDOM_NAME_REPLY, mw::MS2C_RandomNames{})));
    ASSERT_TRUE(runUntil([&] { return heardCount("models_inithero_updatename") == 1; }));
    EXPECT_EQ(nameText(), second.back());
    EXPECT_TRUE(logic()->nameList.empty());
    director()->advance(0.2);
    EXPECT_EQ(requests(app::MSG_C2MS_ROLE_GET_RANDOM_NAME).size(), 2u);
    tapRandom();
    EXPECT_TRUE(waitForRequests(app::MSG_C2MS_ROLE_GET_RANDOM_NAME, 3));
}

// ---------------------------------------------------------------- a refused name

TEST_F(InitHeroTest, ARefusedNameShowsItsTextFreesTouchesAndCanBeSentAgain) {
    enterRoleCreation();
    tapHero(3);
    // Narrow enough for the screen, too many bytes for the server.
    const std::string tooManyBytes = "😀😀😀😀😀😀😀😀😀😀😀";
    typeName(tooManyBytes);
    tapOk();
    const std::string refused = app::getErrorDescribe(app::eRI_IllegalName);
    ASSERT_TRUE(runUntil([&] { return toastCount(refused) == 1; }));
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(logic()->isWaitingForCreate());
    EXPECT_TRUE(scenes.empty()) << "the screen stays";
    EXPECT_EQ(logic()->chooseTemple, 100104);
    EXPECT_EQ(nameText(), tooManyBytes);
    director()->advance(11);
    EXPECT_EQ(toastCount(app::kCreateRoleTimeoutText), 0u) << "the refusal ended the wait";

    tapOk(); // the same again: the same hero and name go out
    ASSERT_TRUE(waitForRequests(app::MSG_C2MS_ROLE_CREATE_ROLE, 2));
    const auto again = requests(app::MSG_C2MS_ROLE_CREATE_ROLE);
    EXPECT_EQ(again[1].fields.at(0).integer, 100104);
    EXPECT_EQ(again[1].fields.at(1).text, tooManyBytes);
    ASSERT_TRUE(runUntil([&] { return toastCount(refused) == 2; }));

    typeName("大乔");
    tapOk();
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD_RES_LOADING});
}

// ---------------------------------------------------------------- waits that end

struct SilenceCase {
    const char* what;
    bool names; // the random-name request, else the create request
    const char* toast;
};

void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << c.what;
}

class InitHeroSilence : public InitHeroTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(InitHeroSilence, ARequestWithoutReplyEndsAfterTenSecondsWithAToastAndTouchesFree) {
    const SilenceCase& c = GetParam();
    // The catalogue's ids are set when it loads: looked up here, not in the case table.
    const bool names = c.names;
    const engine::MsgId request = names ? app::MSG_C2MS_ROLE_GET_RANDOM_NAME : app::MSG_C2MS_ROLE_CREATE_ROLE;
    swallow(request);
    enterRoleCreation(!names);
    if (!names) {
        typeName("孙伯符");
        tapOk();
        EXPECT_EQ(lockCount(), 1);
    }
    const double t0 = director()->getTime();
    ASSERT_TRUE(waitForRequests(request, 1));
    director()->advance(t0 + 9.9 - director()->getTime());
    EXPECT_EQ(toastCount(c.toast), 0u);
    EXPECT_EQ(lockCount(), names ? 0 : 1);
    director()->advance(0.2);
    EXPECT_EQ(toastCount(c.toast), 1u);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
    director()->advance(20);
    EXPECT_EQ(toastCount(c.toast), 1u) << "once";

    // The screen answers again: the same request can go out once more.
    if (names)
        tapRandom();
    else
        tapOk();
    EXPECT_TRUE(waitForRequests(request, 2));
}

INSTANTIATE_TEST_SUITE_P(Requests, InitHeroSilence,
                         ::testing::Values(SilenceCase{"create role", false, app::kCreateRoleTimeoutText},
                                           SilenceCase{"random names", true, app::kRandomNameTimeoutText}));

struct LostCase {
    const char* what;
    bool creating;
};

void PrintTo(const LostCase& c, std::ostream* os) {
    *os << c.what;
}

class InitHeroLost : public InitHeroTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(InitHeroLost, ALostConnectionLeadsBackToTheLoginScene) {
    swallow(app::MSG_C2MS_ROLE_CREATE_ROLE);
    enterRoleCreation();
    if (GetParam().creating) {
        typeName("周公瑾");
        tapOk();
        ASSERT_TRUE(waitForRequests(app::MSG_C2MS_ROLE_CREATE_ROLE, 1));
        EXPECT_EQ(lockCount(), 1);
    }
    listen("resumeconnect", "create");
    server.drop(Side::Game);
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_LOGIN});
    EXPECT_EQ(toastCount(app::kConnectionLostText), 1u);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(heardCount("resumeconnect_create"), 0u) << "no reconnect prompt outside the game world";
    director()->advance(12);
    EXPECT_EQ(scenes.size(), 1u) << "asked once";
    EXPECT_EQ(toastCount(app::kCreateRoleTimeoutText), 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, InitHeroLost,
                         ::testing::Values(LostCase{"choosing", false}, LostCase{"waiting for the role", true}));
