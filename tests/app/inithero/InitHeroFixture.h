#pragma once
// Role creation against the in-process development server: a new account logs in over real
// sockets, the role data sends it to the role-creation scene, and the test works the screen with
// taps on the manual clock.
#include "support/LoginFixture.h"

#include <string>
#include <vector>

#include "app/net/LoginMsgs.h"
#include "app/public/init.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/UI_hero_item.h"
#include "app/views/inithero/event_inithero.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/TextField.h"

namespace initherotest {

using namespace logintest;

class InitHeroTest : public LoginTest {
public:
    // Logs a new account in and waits until the screen is open and its first random name shown.
    // Routes a test replaces must be in place before this.
    void enterRoleCreation(bool waitForName = true) {
        recordScenes();
        useOwnAccount();
        app::Msg_Logic().ConnectLS_Logic();
        ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
        ASSERT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
        scenes.clear();
        ASSERT_TRUE(runUntil([&] { return view() != nullptr; }, 5000ms)) << "the screen opens after the fade";
        if (waitForName) {
            ASSERT_TRUE(runUntil([&] { return !nameText().empty(); })) << "the first random name";
        }
    }

    app::InitHeroScene* scene() const {
        return app::APP ? dynamic_cast<app::InitHeroScene*>(app::APP->getCurScene()) : nullptr;
    }
    app::event_inithero* logic() const { return scene() ? scene()->getLogic() : nullptr; }
    app::UI_InviHero* view() const { return logic() ? logic()->inviHeroUI() : nullptr; }
    std::string nameText() const { return view() ? view()->nameText() : ""; }
    void typeName(const std::string& name) { view()->nameField()->setString(name); }

    // A finger on the middle of the node, as the player taps it.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::injectTouch(engine::worldCenterOf(*node));
    }
    void tapOk() { tap(view()->layoutNode("ok")); }
    void tapRandom() { tap(view()->layoutNode("b_request")); }
    void tapHero(size_t index) { tap(view()->heroItems().at(index)->layoutNode("tounchcontrol")); }

    // The requests of that id the server has received, oldest first.
    std::vector<devserver::TranscriptEntry> requests(engine::MsgId id) const {
        std::vector<devserver::TranscriptEntry> out;
        for (const auto& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.id == id)
                out.push_back(e);
        return out;
    }
    // The replies of that id the server has sent, oldest first.
    std::vector<devserver::TranscriptEntry> replies(engine::MsgId id) const {
        std::vector<devserver::TranscriptEntry> out;
        for (const auto& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::Out && e.id == id)
                out.push_back(e);
        return out;
    }
    // The names of a random-names reply (a count, then the names).
    static std::vector<std::string> namesOf(const devserver::TranscriptEntry& reply) {
        std::vector<std::string> names;
        for (size_t i = 1; i < reply.fields.size(); ++i)
            names.push_back(reply.fields[i].text);
        return names;
    }
    bool waitForRequests(engine::MsgId id, size_t count) {
        return runUntil([&] { return requests(id).size() >= count; });
    }

    void advanceBy(double seconds) { director()->advance(seconds); }
    size_t toastCount(const std::string& text) const {
        size_t n = 0;
        for (const auto& p : testsupport::shownPrompts())
            n += p.kind == "bar" && p.text == text;
        return n;
    }
    // A route that writes down nothing and answers nothing: the request waits for good.
    void swallow(engine::MsgId id) {
        server.route(id, [](devserver::Session&, engine::CRecvMsg&) {});
    }
};

} // namespace initherotest
