#pragma once
// A role in the game world over real sockets on the manual clock, with the development server's
// sign-in and missions: the activity and mission screens as the main page's buttons open them.
#include "ScreenRoadFixture.h"

#include <algorithm>

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/public/init.h"
#include "app/views/GameWorldScene.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/huodong2/UI_Huodong.h"
#include "app/views/gameWorld/huodong2/huodongSystem.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "app/views/gameWorld/mission2/missionSystem.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/ModeBattleRoutes.h"
#include "server/SocialRoutes.h"

namespace activitytest {

using roadtest::kFrame;

class ActivityRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        devserver::routeBattles(server, servertest::shippedMonsters(), 7);
        modes = std::make_unique<devserver::ModeBattleRoutes>(server, *loginGame, devserver::ModeBattleOptions{});
        social = std::make_unique<devserver::SocialRoutes>(server, *loginGame, *modes);
    }
    void dropRoutes() override {
        social.reset();
        modes.reset();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 30;
        r.yuanBao = 10;
        r.numId = 7007;
        r.guid = "{C0000000-0000-4000-8000-0000000000AA}";
        r.heroTemplateId = 100002;
        r.guideMark = 1111; // every guide through: the screens' roads meet no guide step
        return r;
    }
    // The role made and its social state seeded, then changed by `change`, before the login.
    bool enterGameWorld(const std::function<void(devserver::Role&)>& change = {}) {
        useOwnAccount();
        if (!loginGame->accounts().setRole(user(), role()))
            return false;
        social->stateOf(user());
        if (change)
            loginGame->accounts().updateRole(user(), change);
        return reenter();
    }
    // From the login server on to a settled game world.
    bool reenter() {
        recordScenes();
        return reachGameWorld();
    }

    static bool shown(engine::Node* root, std::string_view name) {
        engine::Node* n = root ? root->findByName(name) : nullptr;
        return n && n->isVisibleInTree();
    }
    static app::UI_Huodong* activity() {
        app::huodongSystem* s = app::huodongSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Mission* missions() {
        app::missionSystem* s = app::missionSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    template <typename T> static size_t onPopup() {
        size_t n = 0;
        for (auto& c : layer(app::LAYER_ID_POPUP)->getChildren())
            n += dynamic_cast<T*>(c.get()) != nullptr;
        return n;
    }
    static app::GameDialog* onNotice(std::string_view name) {
        app::GameDialog* found = nullptr;
        for (auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == name)
                found = dynamic_cast<app::GameDialog*>(c.get());
        return found;
    }
    // The items-obtained popups a reward brought, waited for and closed.
    void closeGains() {
        ASSERT_TRUE(runUntil([] { return onNotice("goods_get") != nullptr; }));
        advance(0.5);
        while (app::GameDialog* popup = onNotice("goods_get")) {
            tap(popup->layoutNode("button_exit"));
            advance(0.5);
        }
    }
    static std::string lastToast() {
        return testsupport::shownPrompts().empty() ? std::string() : testsupport::shownPrompts().back().text;
    }
    size_t reactions(const std::string& action) const {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(1).asText("") == "任务" &&
                 h.payload.get(2).asText("") == action;
        return n;
    }
    // The main page's button, then the screen's reply, its pop-out and the end of the button's
    // one-second touch lock.
    template <typename Screen> Screen* open(const char* button, Screen* (*screen)()) {
        if (!engine::tapNodeByName(button))
            return nullptr;
        if (!runUntil([&] { return screen() != nullptr; }))
            return nullptr;
        advance(1.0);
        return screen();
    }

    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::unique_ptr<devserver::SocialRoutes> social;
};

} // namespace activitytest
