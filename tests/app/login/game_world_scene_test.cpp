// The game-world scene: made once and kept, its layers built on each entry and gone on exit, its
// entry actions, and the hint requests on entry and every 60 s.
#include "support/LoginFixture.h"

#include "app/components/component_layerManager.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/views/GameWorldScene.h"
#include "engine/base/Log.h"

using namespace logintest;

namespace {

class GameWorld : public LoginTest {
public:
    size_t hintRequests() const { return log->count("发送消息 MSG_C2MS_GET_GAME_HINT"); }
    app::component_layerManager* layersOf(app::ViewBase* view) {
        return view->getComponentAs<app::component_layerManager>("layerManager");
    }
    void advanceTo(double t) {
        if (t > director()->getTime())
            director()->advance(t - director()->getTime());
    }
    std::unique_ptr<engine::LogCapture> log = std::make_unique<engine::LogCapture>(engine::LogLevel::Debug);
};

} // namespace

TEST_F(GameWorld, EachEntryBuildsTheLayersRunsTheEntryActionsAndAsksForHints) {
    ASSERT_TRUE(loginAndLoad());
    // Two minutes of game time pass here in a moment of wall time, too fast for the server's
    // thread to answer the heartbeats; the heartbeat is not under test, so it is taken out.
    app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
    // The new account's role-creation screen opens when its fade ends and frees the login's
    // holds; two holds are taken here so that the entry's release shows.
    director()->advance(2.5);
    EXPECT_EQ(lockCount(), 0) << "freed by the role-creation screen";
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(2, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    listen("newbieguide", "initialize");

    app::APP->toScene(app::SCENE_ID_GAMEWORLD);
    auto* view = dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(layersOf(view), nullptr) << "made, not yet entered: no layers to add to";
    director()->advance(1.0 / 30);
    // Engine time of the second the view was made in (the device clock is the epoch plus it).
    const int64_t epoch = director()->getDeviceTime() - int64_t(director()->getTime());
    const double created = double(view->lastHintRequest() - epoch);
    ASSERT_NE(layersOf(view), nullptr) << "entered at once, the fade still running";
    EXPECT_EQ(hintRequests(), 0u);
    EXPECT_EQ(lockCount(), 2);

    director()->advance(2.1); // the fade ends: the entry actions
    EXPECT_EQ(lockCount(), 0) << "every counted hold released";
    EXPECT_EQ(heardCount("newbieguide_initialize"), 1u);
    EXPECT_NE(layersOf(view)->getChildFromLayerWithName(app::LAYER_ID_GUIDE, app::kNewbieGuideViewName), nullptr);
    EXPECT_EQ(hintRequests(), 1u);
    for (const auto& layer : app::component_layerManager::layerTable())
        EXPECT_NE(view->getResourceNode()->getChildByName(layer.id), nullptr) << layer.id;

    // Leaving takes the layers and all on them.
    app::APP->toScene(app::SCENE_ID_BATTLE); // any scene that stays put
    director()->advance(2.5);
    EXPECT_EQ(layersOf(view), nullptr);
    for (const auto& layer : app::component_layerManager::layerTable())
        EXPECT_EQ(view->getResourceNode()->getChildByName(layer.id), nullptr) << layer.id;

    // Back again, the guide finished meanwhile: the same view, fresh layers, the actions again.
    advanceTo(created + 30);
    app::NewbieGuideManager().IsFinish = true;
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(3, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    app::APP->toScene(app::SCENE_ID_GAMEWORLD);
    EXPECT_EQ(app::APP->getCurScene(), view);
    director()->advance(2.1);
    ASSERT_NE(layersOf(view), nullptr);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(heardCount("newbieguide_initialize"), 2u);
    EXPECT_EQ(layersOf(view)->getChildFromLayerWithName(app::LAYER_ID_GUIDE, app::kNewbieGuideViewName), nullptr);
    EXPECT_EQ(hintRequests(), 2u);

    // The periodic request counts from the view's creation; entry requests do not move it.
    advanceTo(created + 59.9);
    EXPECT_EQ(hintRequests(), 2u);
    advanceTo(created + 60.1);
    EXPECT_EQ(hintRequests(), 3u);
    advanceTo(created + 119.9);
    EXPECT_EQ(hintRequests(), 3u);
    advanceTo(created + 120.1);
    EXPECT_EQ(hintRequests(), 4u);
}
