// The city war over real sockets on the manual clock: two level-25 accounts in two guilds (set in
// the server's state), the second holding seat 5 of 洛阳. The first goes "争霸" -> battle: the layer
// and one map request, the map drawn; taps 洛阳, attacks its empty seat 6 (sent at once, no lock;
// the map, the marker, the row and the panel redraw from the pushes), attacks the second's seat 5
// (city, seat, team 1 at the server; touches locked until 10 s have passed; the record plays as a
// guild-war battle, the layer hidden at its start and shown at its end; the result popup
// "军团战结果" with the drops); a seat's watch button shows its holder; with no attacks left an
// attack on an enemy seat is refused with its toast under the 10 s lock; change formation opens
// one team screen above. A logout with the layer open; the second logs in, holds the report naming
// the first, and its map (opened again) shows its seat lost.
#include "ScreenRoadFixture.h"

#include <mutex>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_panels.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_zhengba_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "server/ModeBattleRoutes.h"

namespace {

class CityWarRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
        devserver::ModeBattleOptions options;
        options.playerTeams = [] {
            devserver::SimTeam t = devserver::defaultPlayerTeam();
            for (auto* units : {&t.starters, &t.substitutes})
                for (devserver::SimUnit& u : *units)
                    u.maxHp = u.atk = 10'000'000; // every fight won
            return std::vector<devserver::SimTeam>{t};
        };
        modes = std::make_unique<devserver::ModeBattleRoutes>(server, *loginGame, options);
        // The city war's reports (the seeded revenge entries' raid reports are the encounters').
        modes->reportRaidsTo([this](const std::string& user, app::msgwire::InteractNotice n) {
            std::lock_guard lock(mutex);
            if (n.type_ != app::IET_QYFC)
                reports.emplace_back(user, std::move(n));
        });
    }
    void dropRoutes() override { modes.reset(); }

    static devserver::Role role(const char* name, const char* guid, int64_t numId) {
        devserver::Role r;
        r.created = true;
        r.name = name;
        r.level = 25;
        r.gold = 100'000;
        r.yuanBao = 600;
        r.numId = numId;
        r.guid = guid;
        r.heroTemplateId = 100002;
        return r;
    }
    // The second account in the second seeded guild, holding 洛阳's seat 5.
    void seedSecond() {
        useOwnAccount("guanyu");
        ASSERT_TRUE(loginGame->accounts().setRole(userOf("guanyu"),
                                                  role("关羽", "{6E100000-0000-4000-8000-0000000000D2}", 7302)));
        const std::string other = loginGame->accounts().guilds().guilds.at(1).guid;
        ASSERT_TRUE(loginGame->guilds().moveIn(userOf("guanyu"), other, 4));
        const std::string second = userOf("guanyu");
        loginGame->accounts().changeGuilds([&](devserver::GuildBook& book, const devserver::Accounts::RoleOf&) {
            devserver::seedCityWar(book, devserver::shippedCityVolumes());
            devserver::CityWarSeat s;
            s.guild = book.guilds.at(1).name;
            s.user = second;
            s.name = "关羽";
            s.level = 25;
            s.leaderTemplate = 100002;
            book.cityWar.cities.at(2)[4] = s;
        });
    }
    void enterFirst() {
        useOwnAccount();
        ASSERT_TRUE(
            loginGame->accounts().setRole(user(), role("刘备", "{6E100000-0000-4000-8000-0000000000D1}", 7301)));
        ASSERT_TRUE(loginGame->guilds().moveIn(user(), loginGame->accounts().guilds().guilds.at(0).guid, 4));
        recordScenes();
        ASSERT_TRUE(reachGameWorld());
    }
    size_t requests(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    std::vector<int64_t> lastFields(const std::string& name) const {
        std::vector<int64_t> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                out.clear();
                for (const auto& f : e.fields)
                    out.push_back(f.integer);
            }
        return out;
    }
    static app::guildSystem* system() { return app::guildSystemInstance(); }
    static app::controler_guild_battle_main_layer* war() {
        return system() ? dynamic_cast<app::controler_guild_battle_main_layer*>(system()->battleLayer()) : nullptr;
    }
    static app::controler_guild_battle_city_node* cityNode(int64_t id) { return war()->map()->getCityControler(id); }
    // The frame a seat marker or state image shows.
    static std::string frameOf(engine::Node* n) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(n);
        return image ? image->getImage().name : "<none>";
    }
    static std::string marker(int64_t city, int seat) {
        return frameOf(cityNode(city)->getView()->getChildByName("pos" + std::to_string(seat)));
    }
    static bool shownIn(engine::Node* row, const char* name) {
        engine::Node* n = row ? row->findByName(name) : nullptr;
        return n && n->isVisible();
    }
    static std::string panelText(const char* name) { return text(war()->playerInfo()->getView(), name); }
    static bool anyText(engine::Node* root, const std::string& value) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(root); t && t->getString() == value && t->isVisibleInTree())
            return true;
        for (const engine::NodePtr& c : root->getChildren())
            if (anyText(c.get(), value))
                return true;
        return false;
    }
    void openCityWar() {
        app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juntuan_touched");
        auto guild = [] { return dynamic_cast<app::controler_owner_guild_main_layer*>(system()->guildLayer()); };
        ASSERT_TRUE(runUntil([&] { return guild() != nullptr && guild()->tabList() != nullptr; }));
        advance(0.5);
        tap(guild()->tabList()->tab(4));
        advance(0.3);
        ASSERT_NE(guild()->warTab(), nullptr);
        const size_t maps = requests("MSG_C2MS_MAPWAR_GET_MAP_INFO");
        tap(guild()->warTab()->getView()->findByName("btn_battle"));
        ASSERT_NE(war(), nullptr);
        ASSERT_TRUE(runUntil([] { return war()->map()->mapReplies() == 1; }));
        advance(0.5);
        EXPECT_EQ(requests("MSG_C2MS_MAPWAR_GET_MAP_INFO"), maps + 1) << "one map request";
    }

    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::mutex mutex;
    std::vector<std::pair<std::string, app::msgwire::InteractNotice>> reports;
};

TEST_F(CityWarRoad, TheMapTheSeatsTheAttacksAndTheLoser) {
    ASSERT_NO_FATAL_FAILURE(seedSecond());
    ASSERT_NO_FATAL_FAILURE(enterFirst());
    ASSERT_NO_FATAL_FAILURE(openCityWar());
    EXPECT_EQ(system()->guildLayer(), nullptr) << "the own-guild layer gave way";
    // The map drawn by who holds the seats: 邺 the own guild's, 许昌 another's, 洛阳 contested.
    EXPECT_EQ(frameOf(cityNode(1)->getView()->getChildByName("stateImg")), app::kCityStatePlayer);
    EXPECT_EQ(frameOf(cityNode(3)->getView()->getChildByName("stateImg")), app::kCityStateEnemy);
    EXPECT_EQ(text(cityNode(3)->getView(), "dynamicText"), loginGame->accounts().guilds().guilds.at(1).name);
    EXPECT_EQ(frameOf(cityNode(2)->getView()->getChildByName("stateImg")), app::kCityStateBattle);
    EXPECT_EQ(marker(2, 1), app::kCityPosPlayer);
    EXPECT_EQ(marker(2, 5), app::kCityPosEnemy);
    EXPECT_EQ(marker(2, 6), app::kCityPosEmpty);
    EXPECT_FALSE(war()->map()->playerMarker()->isVisible()) << "no seat yet";
    EXPECT_EQ(panelText("text_attacCountValue"), "5");
    EXPECT_EQ(panelText("text_produce_res_value"), "0");

    // 洛阳 tapped: its popup with the seats in order: own, own, enemy, enemy, enemy (关羽), empty.
    tap(cityNode(2)->getView()->findByName("btn_icon"));
    advance(0.5);
    ASSERT_NE(war()->cityInfo(), nullptr);
    EXPECT_EQ(app::guildBattleSystemModelInstance().getCurSelCityID(), 2);
    engine::Node* popup = war()->cityInfo()->getView();
    EXPECT_EQ(text(popup, "holdGuildDec"), app::kCityContested);
    EXPECT_EQ(text(popup, "holdGuildName"), "5/6");
    auto* list = popup->findByNameAs<engine::ui::ListView>("ListView_1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 6u);
    auto row = [&](int seat) { return list->getItem(long(seat - 1)); };
    EXPECT_EQ(text(row(5), "name"), "关羽");
    EXPECT_TRUE(shownIn(row(5), "btn_attack"));
    EXPECT_FALSE(shownIn(row(1), "btn_attack"));

    // The empty seat 6: sent at once, no lock; the pushes redraw the map, marker, row and panel.
    list->jumpToBottom();
    advance(0.2);
    const size_t attacks = requests("MSG_C2MS_MAPWAR_ATTACK");
    tap(row(6)->findByName("btn_attack"));
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
    ASSERT_TRUE(runUntil([&] { return marker(2, 6) == app::kCityPosPlayer; }));
    advance(0.3);
    EXPECT_EQ(requests("MSG_C2MS_MAPWAR_ATTACK"), attacks + 1);
    EXPECT_EQ(lastFields("MSG_C2MS_MAPWAR_ATTACK"), (std::vector<int64_t>{2, 6, 1}));
    EXPECT_TRUE(war()->map()->playerMarker()->isVisible());
    EXPECT_EQ(war()->map()->playerMarker()->getPosition().x, cityNode(2)->getView()->getPosition().x + 60);
    EXPECT_EQ(text(row(6), "name"), "刘备") << "an own-guild row at seat 6";
    EXPECT_FALSE(shownIn(row(6), "btn_attack"));
    EXPECT_EQ(text(popup, "holdGuildName"), "6/6");
    EXPECT_EQ(panelText("text_attacCountValue"), "4");
    EXPECT_EQ(panelText("text_produce_res_value"), "0") << "洛阳 is contested";
    EXPECT_NE(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_JTZ) << "no battle for a free seat";

    // 关羽's seat 5: a guild-war request, touches locked for 10 s, the record played.
    tap(row(5)->findByName("btn_attack"));
    EXPECT_TRUE(app::GLOBAL_TOUCH_CONTROL().isControl());
    ASSERT_TRUE(runUntil([] { return app::Data_Battle().BattleType == app::model_battle::CONST_BATTLE_TYPE_JTZ; }));
    EXPECT_EQ(lastFields("MSG_C2MS_MAPWAR_ATTACK"), (std::vector<int64_t>{2, 5, 1}));
    advance(1.0);
    EXPECT_FALSE(war()->getView()->isVisible()) << "hidden while the guild-war battle plays";
    ASSERT_TRUE(runUntil([] { return war()->getView()->isVisible(); }, std::chrono::milliseconds(120000)));
    advance(1.0);
    EXPECT_TRUE(anyText(notice(), "军团战结果")) << "the result popup";
    tap(notice()->findByName("exit"));
    advance(0.5);
    EXPECT_FALSE(anyText(notice(), "军团战结果"));
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isTimerControl) << "the lock ran out";
    EXPECT_EQ(marker(2, 5), app::kCityPosPlayer);
    EXPECT_EQ(marker(2, 6), app::kCityPosEmpty) << "the earlier seat freed";
    EXPECT_EQ(app::MAIN_PLAYER().getGuild().getInBattleCityPosIdx(), 5);

    // An enemy seat's holder from its row's watch button, in a popup of its own.
    list->jumpToBottom();
    advance(0.2);
    tap(row(4)->findByName("btn_look"));
    advance(0.5);
    ASSERT_NE(war()->lookPosInfo(), nullptr);
    const app::GuildBattlePos* third =
        app::guildBattleSystemModel::getPosInfo(app::guildBattleSystemModelInstance().getCityInfo(2), 4);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(text(war()->lookPosInfo()->getView(), "name"), third->playerName);
    EXPECT_EQ(text(war()->lookPosInfo()->getView(), "lv_value"), std::to_string(third->playerLv));
    EXPECT_EQ(text(war()->lookPosInfo()->getView(), "text_guildNameValue"), third->guildName);
    tap(war()->lookPosInfo()->getView()->findByName("button_exit"));
    advance(0.5);
    EXPECT_EQ(war()->lookPosInfo(), nullptr);

    // No attacks left, on the enemy's seat 4: a guild-war request under the 10 s lock, refused
    // with its toast; the touches stay locked until the 10 s have passed.
    loginGame->accounts().updateRole(user(), [](devserver::Role& r) { r.cityWarAttacks = 99; });
    list->jumpToBottom();
    advance(0.2);
    ASSERT_TRUE(shownIn(row(4), "btn_attack"));
    const size_t before = requests("MSG_C2MS_MAPWAR_ATTACK");
    tap(row(4)->findByName("btn_attack"));
    const double lockedAt = director()->getTime();
    EXPECT_TRUE(app::GLOBAL_TOUCH_CONTROL().isControl()) << "a guild-war request locks the touches";
    EXPECT_TRUE(runUntil([] {
        const std::vector<std::string> shown = toasts();
        return std::find(shown.begin(), shown.end(), app::getErrorDescribe(app::eMW_NotEnoughtNum)) != shown.end();
    }));
    EXPECT_EQ(requests("MSG_C2MS_MAPWAR_ATTACK"), before + 1);
    EXPECT_EQ(lastFields("MSG_C2MS_MAPWAR_ATTACK"), (std::vector<int64_t>{2, 4, 1}));
    ASSERT_LT(director()->getTime() - lockedAt, 9.5);
    advance(9.5 - (director()->getTime() - lockedAt));
    EXPECT_TRUE(app::GLOBAL_TOUCH_CONTROL().isControl()) << "still locked at 9.5 s";
    advance(1.0);
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl()) << "free after the 10 s";

    // Change formation: one team screen above; pressed again, still one.
    tap(war()->cityInfo()->getView()->findByName("button_exit"));
    advance(0.5);
    EXPECT_EQ(war()->cityInfo(), nullptr);
    tap(war()->getView()->findByName("btn_changeFormation"));
    advance(0.5);
    app::dispatchGlobaleEvent("controler_guild_battle_main_layer", "btn_changeFormationCallback");
    advance(0.5);
    ASSERT_NE(app::teamSystem2Instance(), nullptr);
    EXPECT_TRUE(app::teamSystem2Instance()->isOpen());
    ASSERT_NE(app::teamSystem2Instance()->mainLayer(), nullptr);
    const std::string teamName = app::teamSystem2Instance()->mainLayer()->getView()->getName();
    size_t teamScreens = 0;
    for (const engine::NodePtr& c : layer(app::LAYER_ID_POPUP)->getChildren())
        teamScreens += c->getName() == teamName;
    EXPECT_EQ(teamScreens, 1u) << "one team screen above";
    EXPECT_NE(war(), nullptr) << "the city war stays below";

    // A logout with the layer open; the second account holds the report, its seat lost.
    ASSERT_TRUE(logout());
    EXPECT_EQ(war(), nullptr) << "the layer went with the game world";
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, userOf("guanyu"));
        EXPECT_EQ(reports[0].second.type_, app::IET_MAP_WAR);
        EXPECT_EQ(reports[0].second.target, "刘备");
    }
    app::model_Login& login = app::Data_Login();
    login.account = "guanyu";
    ASSERT_TRUE(reachGameWorld());
    ASSERT_NO_FATAL_FAILURE(openCityWar());
    EXPECT_EQ(app::MAIN_PLAYER().getGuild().getInBattleCityID(), 0);
    EXPECT_FALSE(war()->map()->playerMarker()->isVisible());
    EXPECT_EQ(marker(2, 5), app::kCityPosEnemy) << "刘备's now";
}

} // namespace
