#pragma once
// The client booted to its first scene with the shared tables loaded and the guild system made, its
// connection dialled to a bare listener: a test opens the guild screens by the events that open
// them, hands the replies to the client's handlers and reads both what went out and what the
// scene's popup layer shows.
#include <string>
#include <string_view>
#include <vector>

#include "../prompts/PromptsFixture.h"
#include "app/client/AutoPlayTouch.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "engine/ui/Text.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"
#include "support/SentRequests.h"

namespace guildtest {

using namespace app;

inline constexpr const char* kGuild = "{6E000000-0000-4000-8000-000000000001}";

class GuildTest : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        ASSERT_TRUE(sent.connect());
        MAIN_PLAYER().getGuild().setGUID(NULL_GUID);
        system = guildSystem::getInstance();
    }

    // The main page's guild button's event.
    void pressGuildButton() {
        dispatchGlobaleEvent("mainpage_popup_buttons2", "juntuan_touched");
        settle();
    }
    // The guild-id push, through its handler.
    void pushGuildId(const std::string& guid) {
        testsupport::deliverLeft(testsupport::written(MSG_MS2C_ROLE_UPDATA_GUILDID, {guid}));
        settle();
    }
    // The ids of the requests sent since the last call.
    std::vector<engine::MsgId> sentIds() {
        std::vector<engine::MsgId> out;
        for (const engine::CRecvMsg& m : sent.drain())
            out.push_back(m.GetType());
        return out;
    }
    // The layers of that controller type the popup layer shows (drawn and not hidden).
    std::vector<engine::Node*> shownOnPopup() const {
        std::vector<engine::Node*> out;
        for (auto& c : layer(LAYER_ID_POPUP)->getChildren())
            if (c->isVisible())
                out.push_back(c.get());
        return out;
    }
    size_t onPopup() const { return layer(LAYER_ID_POPUP)->getChildrenCount(); }
    static bool shown(engine::Node* root, std::string_view name) {
        engine::Node* n = root ? root->findByName(name) : nullptr;
        return n && n->isVisibleInTree();
    }

    testsupport::SentRequests sent;
    guildSystem* system = nullptr;
};

} // namespace guildtest
