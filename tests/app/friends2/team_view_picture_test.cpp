// The team view opened from a ladder player as the development server sends it, as the software
// renderer draws it: a role in the game world asks for ranking page 1 over real sockets; the
// team view of the page's first player shows the player's name and power, the large picture of
// the hero at position 1, that hero's icon on position 1 and the icon of the piece in its first
// slot, each drawn with its own pixels where it stands on screen (nothing covers it). A hero whose
// power the server leaves out shows 0.
#include "tests/app/road/PictureChecks.h"
#include "tests/app/team2/Team2Fixture.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>

#include "app/client/AutoPlayTouch.h"
#include "app/components/component_layerManager.h"
#include "app/config/ClientConstants.h"
#include "app/models/player/model_teamSnapshot.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/friends2/team/teamUI.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/base/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "server/ArenaRoutes.h"

namespace {

using namespace team2test;

class TeamViewPicture : public Team2Road {
protected:
    void SetUp() override {
        Team2Road::SetUp();
        devserver::ArenaOptions options;
        options.seed = 3;
        options.serverClock = [this] { return serverClock.load(); };
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, options);
    }
    void TearDown() override {
        drawing.stop();
        server.stop();
        arena.reset();
        Team2Road::TearDown();
    }
    // Into the game world through the whole loading scene (its icon atlases loaded).
    bool enter() {
        useOwnAccount();
        if (!loginGame->accounts().setRole(user(), role()))
            return false;
        recordScenes();
        if (!connectAndLoad())
            return false;
        if (!runUntil([] { return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) != nullptr; },
                      std::chrono::milliseconds(30000)))
            return false;
        app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
        advance(3.0); // the scene's fade
        return true;
    }
    void drawFromNowOn() { drawing.start(); }
    // The share of the points (fractions of the image's box) where the screen shows the image's
    // own opaque pixel there (one of the texels around it: the picture is scaled); points where
    // the image is not opaque all around do not count.
    double ownShare(const engine::FrameImage& f, const engine::Node* node) const {
        const auto* view = dynamic_cast<const engine::ui::ImageView*>(node);
        if (!view || view->getImage().empty())
            return 0;
        const engine::ResolvedImage img = engine::resolveImage(view->getImage());
        if (!img.texture || img.texture->isPlaceholder())
            return 0;
        const engine::Size size = node->getContentSize();
        const float scale = engine::Director::getInstance()->getContentScale();
        int shown = 0, counted = 0;
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j) {
                const engine::Vec2 p{0.15f + 0.7f * float(i) / 6, 0.15f + 0.7f * float(j) / 6};
                const int tx = int(img.rect.getMinX() + p.x * img.rect.size.width);
                const int ty = int(img.rect.getMinY() + (1 - p.y) * img.rect.size.height);
                const engine::Vec2 w = node->convertToWorldSpace({p.x * size.width, p.y * size.height});
                const engine::Color4B got = f.at(int(w.x * scale), int(float(f.height) - w.y * scale));
                bool opaque = true, same = false;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const engine::Color4B want = img.texture->pixelAt(tx + dx, ty + dy);
                        opaque = opaque && want.a == 255;
                        same = same || (std::abs(got.r - want.r) <= 6 && std::abs(got.g - want.g) <= 6 &&
                                        std::abs(got.b - want.b) <= 6);
                    }
                counted += opaque;
                shown += opaque && same;
            }
        return counted ? double(shown) / counted : 0;
    }
    static std::string textOf(engine::Node* n) {
        auto* t = dynamic_cast<engine::ui::Text*>(n);
        return t ? t->getString() : "<no text>";
    }

    std::unique_ptr<devserver::ArenaRoutes> arena;
    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(TeamViewPicture, ALadderPlayersTeamIsDrawnUncovered) {
    ASSERT_TRUE(enter());
    drawFromNowOn();
    auto& jjc = app::MAIN_PLAYER().JJCManager;
    jjc.rankplayer.clear();
    app::msgwire::sendRequest(app::MSG_C2MS_PVP_GET_RANK_INFO, app::msgwire::IntRequest{1});
    ASSERT_TRUE(runUntil([&] { return jjc.rankplayer.size() == size_t(devserver::kArenaPerPage); }));
    const app::ArenaRow* first = nullptr;
    for (const app::ArenaRow& r : jjc.rankplayer)
        if (r.rank == 1)
            first = &r;
    ASSERT_NE(first, nullptr);

    engine::LogCapture log(engine::LogLevel::Warn);
    std::shared_ptr<app::teamUI> view = app::UIManager::createFriendTeamDialog(app::arenaViewerRecord(first->data));
    ASSERT_NE(view, nullptr);
    advance(0.5);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear(view.get());
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;

    engine::Node* main = view->layoutNode("main_layout");
    EXPECT_EQ(textOf(main->getChildByName("Text_1")), arena->nameAt(1));
    EXPECT_EQ(textOf(main->getChildByName("text_powerValue")),
              std::to_string(int64_t(std::floor(first->data.get("fc").asNumber()))));
    engine::Node* hero = main->getChildByName("heroOperation")->getChildByName("scrollView");
    const int64_t leader = first->data.get("members").get(1).get("hero_img").get("hero_t_id").asInt();
    EXPECT_EQ(textOf(hero->getChildByName("text_heroName")), app::GetHeroTemplate(int(leader))->name);
    EXPECT_NE(textOf(hero->getChildByName("text_powerValue")), "0") << "the first hero carries its power";

    app::IconBase* icon = view->positionIcon(1);
    app::IconBase* piece = view->slotIcon(1);
    ASSERT_TRUE(icon && piece);
    struct Case {
        const char* what;
        engine::Node* node;
    };
    const Case cases[] = {
        {"the large picture", hero->getChildByName("Image_174")},
        {"position 1: the hero's portrait", icon->getResourceNode()->getChildByName("icon")},
        {"slot 1: the piece's icon", piece->getResourceNode()->getChildByName("icon")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.node, nullptr);
        EXPECT_GE(ownShare(f, c.node), 0.9);
    }

    // The second hero comes without its power from the server: it shows 0.
    ASSERT_FALSE(first->data.get("members").get(2).get("hero_img").has("fc"));
    ASSERT_NE(view->positionIcon(2), nullptr);
    app::autoplay::tapAt(app::autoplay::centreOf(*view->positionIcon(2)->getResourceNode()));
    ASSERT_EQ(view->selected(), 2);
    EXPECT_EQ(textOf(hero->getChildByName("text_powerValue")), "0");
}

namespace {

// The views of that name on the current scene's notice layer.
size_t teamViewsShown() {
    size_t n = 0;
    app::ViewBase* scene = app::APP->getCurScene();
    auto* layers = scene ? scene->getComponentAs<app::component_layerManager>("layerManager") : nullptr;
    if (!layers)
        return 0;
    for (auto& c : layers->getLayer(app::LAYER_ID_NOTICE)->getChildren())
        n += c->getName() == "teamUI" && c->isRunning();
    return n;
}

} // namespace

// A team view open at a logout goes with the game world; after the next login a ranking entry
// opens it again, and its close removes it.
TEST_F(TeamViewPicture, AViewOpenAtALogoutGoesAndOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enter());
    auto& jjc = app::MAIN_PLAYER().JJCManager;
    auto openFirst = [&]() -> std::shared_ptr<app::teamUI> {
        jjc.rankplayer.clear();
        app::msgwire::sendRequest(app::MSG_C2MS_PVP_GET_RANK_INFO, app::msgwire::IntRequest{1});
        if (!runUntil([&] { return !jjc.rankplayer.empty(); }))
            return nullptr;
        return app::UIManager::createFriendTeamDialog(app::arenaViewerRecord(jjc.rankplayer.front().data));
    };
    std::weak_ptr<app::teamUI> before = openFirst();
    ASSERT_FALSE(before.expired());
    advance(0.5);
    ASSERT_EQ(teamViewsShown(), 1u);

    app::dispatchGlobaleEvent("gameCtrl", "logout");
    app::APP->toScene(app::SCENE_ID_LOGIN);
    ASSERT_TRUE(runUntil([] {
        return dynamic_cast<app::LoginScene*>(app::APP->getCurScene()) &&
               !engine::Director::getInstance()->isInTransition();
    }));
    advance(0.5);
    ASSERT_TRUE(connectAndLoad());
    ASSERT_TRUE(runUntil([] { return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) != nullptr; },
                         std::chrono::milliseconds(30000)));
    advance(3.0);
    EXPECT_TRUE(before.expired()) << "the view went with the game world";
    EXPECT_EQ(teamViewsShown(), 0u);

    std::shared_ptr<app::teamUI> again = openFirst();
    ASSERT_NE(again, nullptr);
    advance(0.5);
    EXPECT_EQ(teamViewsShown(), 1u);
    EXPECT_FALSE(static_cast<engine::ui::Text*>(again->layoutNode("Text_1"))->getString().empty());
    app::autoplay::tapAt(app::autoplay::centreOf(*again->layoutNode("btn_close")));
    advance(0.5);
    EXPECT_EQ(teamViewsShown(), 0u);
    EXPECT_EQ(again->getParent(), nullptr);
}
