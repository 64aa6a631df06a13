#pragma once
// The guide walk's road: the development server's routes as tools/run installs them, the role
// entered, and each guide step walked as a finger would (its rect, bubble, hole and control
// checked, then a tap at the rect's centre, a tap anywhere, or the boss fight held); the walk's
// steps before and after a restart of the client.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"

#include <algorithm>
#include <sstream>

#include "app/ProcessReset.h"
#include "app/client/AutoPlayTouch.h"
#include "app/components/component_layerManager.h"
#include "app/config/ClientConstants.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/models/Data_Login.h"
#include "app/public/TextConfig.h"
#include "app/public/msg_s2c.h"
#include "app/views/battlefield/UI_BattleResult.h"
#include "app/views/battlefield/UI_OnhookLevel_item.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/event_inithero.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TouchTesting.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "server/ModeBattleRoutes.h"
#include "server/OnhookRoutes.h"
#include "server/RonglianShop.h"
#include "server/ShopDraws.h"
#include "server/SocialRoutes.h"

namespace guidewalktest {

using engine::TouchPhase;
using roadtest::kFrame;

// Taps at a hole step's centre before the walk gives up on it: a tap in the idle battle's switch
// from one fight to the next (its fight-over popup, the next fight's loading) is taken by it, and
// the player taps again, as the tour does.
constexpr int kMostTaps = 8;
// The share of a hole's points that the step's bubble and click prompt may change, at most: a
// ring's outline and its labels, no box or bubble over the control.
constexpr double kMostCovered = 0.14;

// How a step is walked.
enum class How {
    Hole,    // a tap at its rect's centre
    Tap,     // a tap anywhere (away from any control)
    Hold,    // the boss fight: every touch taken, the step goes with the award popup
    Recruit, // the recruit choice: a hero, then the confirm button
    Report,  // the offline report at a login: closed by its exit, then the guide goes on
};

struct WalkStep {
    const char* guide;
    int step;
    How how;
};

// The walk before the restart: the idle battle's four guides, the recruit, the task guide to its
// saving step (its last step shows when the client is closed).
const WalkStep kBeforeRestart[] = {
    {"bosschanage", 1, How::Hole},
    {"bosschanage", 2, How::Hole},
    {"bosschanage", 3, How::Hole},
    {"bosschanage", 4, How::Hold},
    {"bosschanage", 5, How::Hole},
    {"getaward", 2, How::Hole},
    {"getaward", 3, How::Hole},
    {"getaward", 4, How::Hole},
    {"changeonhooklevel", 3, How::Hole},
    {"changeonhooklevel", 4, How::Tap},
    {"quickfight", 3, How::Hole},
    {"quickfight", 4, How::Hole},
    {"quickfight", 5, How::Hole},
    {"quickfight", 6, How::Hole},
    {"zhaomu", 1, How::Hole},
    {"zhaomu", 2, How::Hole},
    {"zhaomu", 3, How::Recruit},
    {"zhaomu", 4, How::Hole},
    {"renwu", 1, How::Hole},
    {"renwu", 2, How::Hole},
    {"renwu", 3, How::Hole},
};
// After the restart: the artifact and equipment guide, the team's two guides, the smelting.
const WalkStep kAfterRestart[] = {
    {"sqhc", 1, How::Hole},
    {"sqhc", 2, How::Hole},
    {"sqhc", 3, How::Hole},
    {"sqhc", 4, How::Hole},
    {"sqhc", 5, How::Hole},
    {"sqhc", 6, How::Tap},
    {"sqhc", 7, How::Hole},
    {"sqhc", 8, How::Hole},
    {"sqhc", 9, How::Hole},
    {"sqhc", 10, How::Hole},
    {"changeanddress", 1, How::Hole},
    {"changeanddress", 2, How::Hole},
    {"changeanddress", 3, How::Hole},
    {"changeanddress", 4, How::Hole},
    {"changeanddress", 5, How::Hole},
    {"changeanddress", 6, How::Hole},
    {"changeformation", 2, How::Hole},
    {"changeformation", 3, How::Hole},
    {"changeformation", 4, How::Hole},
    {"ronglian", 1, How::Hole},
    {"ronglian", 2, How::Hole},
    {"ronglian", 3, How::Hole},
    {"ronglian", 4, How::Hole},
};

inline std::string nameOf(const std::string& guide, int step) {
    return guide + " " + std::to_string(step);
}

class GuideWalkRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        devserver::OnhookOptions idle;
        idle.serverClock = [this] { return serverClock.load(); };
        onhook = std::make_unique<devserver::OnhookRoutes>(server, *loginGame, idle);
        devserver::routeBattles(server, servertest::shippedMonsters(), 7, {}, onhook->battleHooks());
        modes = std::make_unique<devserver::ModeBattleRoutes>(server, *loginGame, devserver::ModeBattleOptions{});
        social = std::make_unique<devserver::SocialRoutes>(server, *loginGame, *modes);
        ronglian = std::make_unique<devserver::RonglianRoutes>(server, *loginGame);
        // The manual clock runs game time ahead of a loaded server's answers: the idle battle's
        // watchdog (10 s of game time) may ask again before the first answer is in, and the second
        // idle record then finds the play queue full and is dropped with its line.
        roadLog.allow("数据执行队列满了");
    }
    void dropRoutes() override {
        ronglian.reset();
        social.reset();
        modes.reset();
    }

    static app::NewbieGuide_view* overlay() { return app::control_NewbieGuide().NewbieGuide_view_(); }
    // The step the overlay shows, once its focus has closed in: guide key and step number.
    static std::string shownStep() {
        app::NewbieGuide_view* view = overlay();
        if (!view || view->focusing() || (!view->rect() && !view->tapPanelOn()))
            return {};
        const app::control_newbieGuide& c = app::control_NewbieGuide();
        return nameOf(c.currentStep, c.currentStepPos);
    }
    static const app::GuideStep& record(const WalkStep& s) {
        return *app::NewbieGuideConfig().guides.at(s.guide).stepAt(s.step);
    }

    // A listener just below the overlay, above every other layer: what of a touch reaches the screen.
    void addProbe() {
        probe = engine::Node::create();
        layer(app::LAYER_ID_GUIDE)->addChild(probe, -1);
        engine::TouchListener l;
        l.swallowTouches = false;
        l.onTouchBegan = [this](engine::Touch&) {
            ++reached;
            return false;
        };
        dispatcher()->addTouchListenerWithSceneGraphPriority(std::move(l), probe.get());
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // A finger's tap: began and ended at one point, then a frame.
    void fingerTap(engine::Vec2 at) {
        dispatcher()->handleTouch(TouchPhase::Began, at);
        dispatcher()->handleTouch(TouchPhase::Ended, at);
        director()->advance(kFrame);
    }

    // The guide values the server heard, in order.
    std::vector<int64_t> valuesSent() const {
        std::vector<int64_t> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_UPDATE_GUIDE_STEP" &&
                !e.fields.empty())
                out.push_back(e.fields[0].integer);
        return out;
    }

    // The texts of the bubbles the overlay shows, with their places.
    struct Bubble {
        std::string text;
        engine::Vec2 at;
    };
    static std::vector<Bubble> bubbles() {
        std::vector<Bubble> out;
        for (const auto& c : overlay()->promptContainer()->getChildren()) {
            if (!dynamic_cast<app::UI_Prompt_Guide*>(c.get()))
                continue;
            Bubble b{{}, c->getPosition()};
            std::vector<engine::Node*> todo{c.get()};
            while (!todo.empty()) {
                engine::Node* n = todo.back();
                todo.pop_back();
                if (auto* rich = dynamic_cast<engine::ui::RichText*>(n))
                    for (const auto& e : rich->getElements())
                        if (auto* t = dynamic_cast<engine::ui::RichElementText*>(e.get()))
                            b.text += t->getText();
                for (const auto& k : n->getChildren())
                    todo.push_back(k.get());
            }
            out.push_back(b);
        }
        return out;
    }
    static std::string promptText(const std::string& key) {
        std::string out;
        if (const app::GuidePromptEntry* e = app::getNewbieGuidePrompt(key))
            for (const app::GuideTextSegment& s : e->segments)
                out += s.str;
        return out;
    }

    // The widget a touch at `at` begins on beneath the guide layer: the last drawn of the visible,
    // enabled, touchable widgets whose box (and whose clipping parents' boxes) hold the point.
    static engine::ui::Widget* widgetAt(engine::Vec2 at) {
        engine::ui::Widget* found = nullptr;
        const engine::Node* guide = layer(app::LAYER_ID_GUIDE);
        std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
            if (n == guide || !n->isVisible())
                return;
            std::vector<engine::Node*> kids;
            for (const engine::NodePtr& c : n->getChildren())
                kids.push_back(c.get());
            std::stable_sort(kids.begin(), kids.end(), [](const engine::Node* a, const engine::Node* b) {
                return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                                  : a->getOrderOfArrival() < b->getOrderOfArrival();
            });
            size_t i = 0;
            for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
                visit(kids[i]);
            if (auto* w = dynamic_cast<engine::ui::Widget*>(n); w && w->isTouchEnabled() && w->isEnabledInTree() &&
                                                                w->hitTest(at) && w->isClippingParentContainsPoint(at))
                found = w;
            for (; i < kids.size(); ++i)
                visit(kids[i]);
        };
        visit(engine::Director::getInstance()->getRunningScene());
        return found;
    }
    static std::string pathOf(const engine::Node* n) {
        std::string out;
        for (; n; n = n->getParent())
            out = "/" + n->getName() + out;
        return out;
    }
    // The hole lies over one control: the widget at its centre holds the hole's middle half.
    static void expectHoleOverItsControl(const std::string& step, const app::GuideRect& r) {
        const engine::Vec2 c{float(r.pos_x), float(r.pos_y)};
        engine::ui::Widget* control = widgetAt(c);
        if (!control) {
            ADD_FAILURE() << step << ": no control under the hole's centre";
            return;
        }
        const float dx = float(r.w) / 4, dy = float(r.h) / 4;
        for (const engine::Vec2 p : {c + engine::Vec2{-dx, -dy}, c + engine::Vec2{dx, -dy}, c + engine::Vec2{-dx, dy},
                                     c + engine::Vec2{dx, dy}})
            EXPECT_TRUE(control->hitTest(p))
                << step << ": the hole's point (" << p.x << ", " << p.y << ") lies off its control " << pathOf(control);
    }
    // The control under the hole stays readable: one frame drawn twice, without the step's bubbles
    // and click prompt and with them, differs at few points of the hole. The scene does not move
    // between the two drawings, so what moves under the hole (the battle behind, a label redrawn)
    // is not counted.
    void expectControlReadable(const std::string& step, const app::GuideRect& r) {
        auto fonts = std::make_shared<engine::FontLibrary>(app::DEFAULT_FONT);
        std::string error;
        std::unique_ptr<engine::SdlRenderer> sdl = engine::SdlRenderer::createOffscreen(1280, 720, fonts, &error);
        ASSERT_TRUE(sdl) << error;
        engine::SdlRenderer* renderer = sdl.get();
        director()->setRenderer(std::move(sdl));
        director()->advance(kFrame);
        engine::Node* prompts = overlay()->promptContainer();
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const auto frame = [&](bool shown) {
            prompts->setVisible(shown);
            renderer->beginFrame();
            scene->visit(*renderer, engine::AffineTransform::identity());
            renderer->endFrame();
            return renderer->capture();
        };
        const engine::FrameImage without = frame(false);
        const engine::FrameImage with = frame(true);
        prompts->setVisible(true);
        director()->setRenderer(std::make_unique<engine::HeadlessRenderer>());
        const auto differ = [](engine::Color4B a, engine::Color4B b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        };
        int changed = 0, points = 0;
        const float x0 = float(r.pos_x - r.w / 2), y0 = float(r.pos_y - r.h / 2);
        for (float x = x0 + 1; x < x0 + float(r.w) - 1; x += 2)
            for (float y = y0 + 1; y < y0 + float(r.h) - 1; y += 2) {
                const engine::Color4B a = picturetest::at(with, {x, y});
                ++points;
                changed += differ(a, picturetest::at(without, {x, y}));
            }
        EXPECT_LE(double(changed), kMostCovered * points) << step << ": the bubble or the click prompt covers "
                                                          << changed << " of the hole's " << points << " points";
    }

    // Waits for the step, checks what it shows and walks it; false when it never showed or did
    // not move on.
    bool walk(const WalkStep& s) {
        const std::string want = nameOf(s.guide, s.step);
        if (!runUntil([&] { return shownStep() == want; }, std::chrono::milliseconds(30000))) {
            ADD_FAILURE() << "the step " << want << " never showed (shown: \"" << shownStep() << "\", scene "
                          << runningScene() << ")" << tapNotes;
            return false;
        }
        advance(0.2);
        app::NewbieGuide_view* view = overlay();
        const app::GuideStep& r = record(s);
        std::optional<app::GuideRect> published;
        std::vector<Bubble> want_bubbles;
        for (const app::GuideShowEntry& e : r.showConfig) {
            if (e.showType == "controlpos")
                published = app::NewbieGuideManager().getNewbieGuideConfigPosByKey(e.data);
            if (e.showType == "dialog")
                want_bubbles.push_back({promptText(e.data), {float(e.x), float(e.y)}});
        }
        const std::vector<Bubble> shown = bubbles();
        EXPECT_EQ(shown.size(), want_bubbles.size()) << want;
        for (size_t i = 0; i < std::min(shown.size(), want_bubbles.size()); ++i) {
            EXPECT_EQ(shown[i].text, want_bubbles[i].text) << want;
            EXPECT_FLOAT_EQ(shown[i].at.x, want_bubbles[i].at.x) << want;
            EXPECT_FLOAT_EQ(shown[i].at.y, want_bubbles[i].at.y) << want;
        }
        if (s.how == How::Hole || s.how == How::Recruit) {
            if (!published || !view->rect()) {
                ADD_FAILURE() << want << ": no rect shown or published";
                return false;
            }
            EXPECT_FLOAT_EQ(view->rect()->x, float(published->pos_x)) << want;
            EXPECT_FLOAT_EQ(view->rect()->y, float(published->pos_y)) << want;
            EXPECT_FLOAT_EQ(view->rect()->width, float(published->w)) << want;
            EXPECT_FLOAT_EQ(view->rect()->height, float(published->h)) << want;
            // The recruit choice's hole lies over the five heroes and the confirm button.
            if (s.how == How::Hole)
                expectHoleOverItsControl(want, *published);
            expectControlReadable(want, *published);
        }
        // Nothing but the finger moves the step on: a while later it still shows. The finger waits
        // for a locked screen (a popup's opening, the battle's loading) as a player would.
        advance(0.5);
        EXPECT_EQ(shownStep(), want) << "moved on by itself";
        if (!runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); })) {
            ADD_FAILURE() << want << ": the screen stays locked";
            return false;
        }
        const engine::Vec2 centre = view->rect() ? engine::Vec2{view->rect()->x, view->rect()->y} : engine::Vec2{};
        switch (s.how) {
        case How::Hole:
            // A popup still closing over the control (the fight's result over the idle battle) may
            // take the first tap; the player taps again.
            // The step focusing its hole again (the idle battle's switch moving the control) hides
            // it for a moment: it moved on only if it is not back once the focusing ends.
            tapNotes.clear();
            for (int tap = 0; tap < kMostTaps; ++tap) {
                runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); });
                const size_t before = reached;
                // Named before the tap: the tap may close the screen that holds it.
                const engine::ui::Widget* under = widgetAt(centre);
                const std::string underPath = under ? pathOf(under) : "nothing";
                fingerTap(centre);
                tapNotes += "; tap " + std::to_string(tap + 1) + " on " + underPath +
                            (reached > before ? ", reached the screen" : ", taken above the screen");
                if (!runUntil([&] { return shownStep() != want; }, std::chrono::milliseconds(3000)))
                    continue;
                runUntil([] { return !overlay() || !overlay()->focusing(); }, std::chrono::milliseconds(3000));
                if (shownStep() != want)
                    break;
            }
            break;
        case How::Tap:
            EXPECT_FALSE(view->rect()) << want;
            fingerTap({1180, 60});
            break;
        case How::Recruit: {
            const auto ok = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("shop_zhaomu_queding");
            if (!ok) {
                ADD_FAILURE() << "no confirm button published";
                return false;
            }
            fingerTap(centre);
            advance(0.3);
            EXPECT_EQ(shownStep(), want) << "a hero chosen: the step waits for the confirm";
            fingerTap({float(ok->pos_x), float(ok->pos_y)});
            break;
        }
        case How::Hold: {
            // Every touch is taken until the award popup; the next step follows it.
            const size_t before = reached;
            const engine::Vec2 places[] = {{640, 360}, {100, 100}, {1200, 680}};
            for (const engine::Vec2& p : places)
                fingerTap(p);
            EXPECT_EQ(reached, before) << "the boss fight's step lets a touch through";
            break;
        }
        case How::Report:
            break;
        }
        return true;
    }
    // Walks the steps in order; false at the first that fails.
    bool walkAll(const WalkStep* first, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (!walk(first[i]))
                return false;
        return true;
    }

    // After the loading scene's batch, on to the settled game world.
    bool settleInTheGameWorld() {
        return inTheGameWorld() && runUntil([] { return !engine::Director::getInstance()->isInTransition(); });
    }
    // The client closed and, `away` seconds of the server's clock later, started again: the
    // process reset, its tables and guide tables loaded.
    bool restartClient(int64_t away) {
        server.drop(devserver::Side::Game);
        if (!runUntil([&] { return server.connectionCount(devserver::Side::Game) == 0; }))
            return false;
        serverClock += away;
        probe.reset();
        app::resetProcess();
        ShellTest::SetUp();
        // The restarted client runs the update step again, which this fixture's server does not
        // serve: its two lines are the set-up's own.
        roadLog.allow("no kept server-info file; the built-in server entry stays");
        roadLog.allow("no update server for channel");
        bootClient();
        app::resetSharedTables();
        app::loadSharedTables();
        listeners.clear();
        heard.clear();
        fillLogin("liubei", roadtest::kPassword);
        recordScenes();
        return connectAndLoad() && settleInTheGameWorld();
    }

    // A role made as the development server makes a new one, at the guide value given.
    devserver::Role seededRole(int64_t guideMark) const {
        devserver::Role r;
        r.created = true;
        r.guid = "{11111111-2222-3333-4444-555555555555}";
        r.name = "刘备";
        r.level = devserver::kNewRoleLevel;
        r.gold = devserver::kNewRoleSilver;
        r.yuanBao = devserver::kNewRoleYuanbao;
        r.guideMark = guideMark;
        std::mt19937_64 random(3);
        devserver::seedNewRole(r, random, serverClock.load());
        return r;
    }
    static std::optional<app::GuideRect> published(const char* key) {
        return app::NewbieGuideManager().getNewbieGuideConfigPosByKey(key);
    }
    void tapKey(const char* key) {
        const auto rect = published(key);
        ASSERT_TRUE(rect) << key << " not published";
        fingerTap({float(rect->pos_x), float(rect->pos_y)});
    }
    // A touch away from every control reaches the screen.
    bool touchPasses() {
        const size_t before = reached;
        fingerTap({20, 700});
        return reached == before + 1;
    }
    // The award popup of a won boss fight, waited for (its claim button published).
    bool awardPopupShows() {
        return runUntil([] { return published(app::kAwardGuideKey).has_value(); }, std::chrono::milliseconds(120000));
    }

    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::unique_ptr<devserver::SocialRoutes> social;
    std::unique_ptr<devserver::RonglianRoutes> ronglian;
    engine::NodePtr probe;
    size_t reached = 0;
    // What the last hole step's taps met: the widget at the hole's centre before each, and whether
    // the tap reached the screen below the overlay.
    std::string tapNotes;
};

} // namespace guidewalktest
