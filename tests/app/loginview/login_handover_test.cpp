// The update scene hands over to the login scene: a current channel loads the game's modules,
// the login scene follows with its fade, and it shows what the loading stage read (the server
// list of the kept server-info file and the version text).
#include "../update/UpdateFixture.h"

#include "app/models/Data_Login.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace testsupport;

namespace {
class LoginHandOver : public UpdateTest {};
} // namespace

TEST_F(LoginHandOver, ACurrentClientGoesFromTheUpdateSceneToAWiredLoginScene) {
    updatescenario::Scenario s;
    s.servers = {{"一区 群雄逐鹿", "127.0.0.1", 7702, 1, 10000}, {"二区 烽火连城", "127.0.0.1", 7712, 4, 10001}};
    build(s);
    boot();
    ASSERT_TRUE(pumpToRest());
    ASSERT_TRUE(loginAsked());
    auto login = [] { return app::APP ? dynamic_cast<app::LoginScene*>(app::APP->getCurScene()) : nullptr; };
    ASSERT_TRUE(pumpUntil([&] { return login() && login()->isWired(); }));
    EXPECT_EQ(runningScene(), "LoginScene");

    // The server list came from the server-info file the update step kept.
    EXPECT_EQ(app::Data_Login().ServerList.size(), 2u);
    auto* name = login()->mainLayout()->findByNameAs<engine::ui::Text>("bf_name_2");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "一区 群雄逐鹿");
    auto* versions = login()->mainLayout()->findByNameAs<engine::ui::Text>("versions");
    ASSERT_NE(versions, nullptr);
    EXPECT_FALSE(app::Data_Login().CurrentVersion.empty());
    EXPECT_EQ(versions->getString(), app::Data_Login().CurrentVersion);
    // A first start: no account, so the account button offers to log in.
    ASSERT_NE(login()->accountButton(), nullptr);
    EXPECT_TRUE(login()->accountButton()->isVisible());
    EXPECT_EQ(login()->accountButton()->getTitleText(), app::kAccountButtonLogin);
}
