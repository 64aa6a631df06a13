// The smelting screen over real sockets on the manual clock, for a VIP-1 role with eleven
// smeltable pieces (one orange), a red piece of main level 3, four free heroes (one of four stars),
// smelting value, yuanbao and two refresh items: the smelting button brings the screen, "create"
// and the guide rectangles after the pop-out; one-key equipment sends the first eight by template
// id, the effect plays, the slots clear at its end, the log takes the products and the value
// label the push's value; a slot opens the picker, whose marks and confirm fill the slots (the dialog before an orange
// piece is smelted); one-key heroes ask first for the four-star hero, then split; a rebirth through the picker's first
// mark; tab 3 switches on the shop's reply; a buy (toast, one open request, redraw); refreshes by free, item and
// yuanbao; the countdown; a logout with the screen open and the same shop after the second login.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_marketManager.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/choose/chooseSystem.h"
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"
#include "app/views/gameWorld/ronglian/ronglianSystem.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "engine/animation/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "server/ItemStore.h"
#include "server/RonglianShop.h"
#include "server/ShopRoutes.h"

namespace {

using namespace activitytest;

constexpr const char* kRed = "{E0000000-0000-4000-8000-0000000000EE}";
std::string pieceGuid(int i) {
    return "{E0000000-0000-4000-8000-0000000000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "}";
}
std::string heroGuid(int i) {
    return "{H0000000-0000-4000-8000-00000000000" + std::to_string(i) + "}";
}

class RonglianRoad : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        ronglian = std::make_unique<devserver::RonglianRoutes>(server, *loginGame);
        // The role's VIP grade in the initial data, as the idle battle's routes answer it.
        server.route(app::MSG_C2MS_VIP_GET_INFO, [this](devserver::Session& s, engine::CRecvMsg&) {
            std::optional<devserver::Account> a = loginGame->accounts().find(loginGame->userOf(s));
            s.send(app::msgwire::encode(app::MSG_MS2C_VIP_INFO,
                                        a ? devserver::vipInfoOf(a->role) : app::msgwire::MS2C_VipInfo{}));
        });
    }
    void TearDown() override {
        server.stop();
        ronglian.reset();
        ActivityRoad::TearDown();
    }
    // Template ids in an order the one-key fill must sort: ten of qualities 1 to 4, one orange.
    static constexpr int64_t kPieces[] = {40012, 10011, 30011, 20011, 50011, 10012, 40011, 20012, 30012, 10013, 40013};
    bool enter() {
        return enterGameWorld([](devserver::Role& r) {
            r.idle.vip = 1;
            r.ronglianzhi = 5000;
            r.yuanBao = 100;
            r.equCaps = 50;
            devserver::giveItems(r, 10012, 2);
            for (int i = 0; i < 11; ++i) {
                devserver::ServerEquip e;
                e.guid = pieceGuid(i);
                e.id = kPieces[i];
                r.equipment.pieces.push_back(e);
            }
            devserver::ServerEquip red;
            red.guid = kRed;
            red.id = 60011;
            red.mainlevel = 3;
            r.equipment.pieces.push_back(red);
            const int64_t heroes[] = {100301, 100302, 100102, 100303};
            for (int i = 0; i < 4; ++i) {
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
    static app::UI_Ronglian* screen() {
        app::ronglianSystem* s = app::ronglianSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    // A label of the exchange page itself (its goods carry labels of the same names).
    static std::string own(engine::Node* page, const char* name) {
        auto* t = dynamic_cast<engine::ui::Text*>(page->getChildByName(name));
        return t ? t->getString() : "<none>";
    }
    static bool ownShown(engine::Node* page, const char* name) {
        engine::Node* n = page->getChildByName(name);
        return n && n->isVisibleInTree();
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == "UI_Prompt_Bar")
                out.push_back(text(c.get(), "Text_1"));
        return out;
    }
    static std::string lastBar() { return toasts().empty() ? std::string() : toasts().back(); }
    size_t smeltReactions(const std::string& action) const {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(1).asText("") == "熔炼" &&
                 h.payload.get(2).asText("") == action;
        return n;
    }
    size_t received(const char* name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    std::string lastFields(const char* name) const {
        std::string out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name)
                out = e.text().substr(e.text().find(name) + std::string(name).size());
        return out;
    }
    // The open two-button dialog, searched for in the running scene; null for none.
    static app::UI_Prompt_Operate_1* dialog() {
        std::function<app::UI_Prompt_Operate_1*(engine::Node*)> find =
            [&](engine::Node* n) -> app::UI_Prompt_Operate_1* {
            if (auto* d = dynamic_cast<app::UI_Prompt_Operate_1*>(n); d && d->isRunning())
                return d;
            for (auto& c : n->getChildren())
                if (auto* d = find(c.get()))
                    return d;
            return nullptr;
        };
        return find(app::APP->getCurScene());
    }
    // The dialog's text, then its first button.
    std::string confirm() {
        app::UI_Prompt_Operate_1* d = dialog();
        if (!d)
            return "<no dialog>";
        const std::string said = d->PromptText()->getString();
        tap(d->Button_Ok());
        advance(0.1);
        return said;
    }
    devserver::Role serverRole() { return loginGame->accounts().find(user())->role; }
    static engine::Node* slotPanel(int i) { return screen()->ronglian()->slot(i)->findByName("Panel_1"); }
    static std::vector<int> slotIds() {
        std::vector<int> out;
        for (const auto& c : screen()->ronglian()->selection())
            out.push_back(c.id);
        return out;
    }
    std::unique_ptr<devserver::RonglianRoutes> ronglian;
};

} // namespace

TEST_F(RonglianRoad, SmeltRebirthAndTheExchangeShopAcrossALogout) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("newbieguide", "reaction");
    listen("choose_ctrl", "open");

    // The smelting button: the screen at once, "create" and the rectangles when the pop-out ends.
    ASSERT_TRUE(engine::tapNodeByName("btn_ronglian"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(smeltReactions("create"), 0u);
    advance(0.3);
    app::UI_Ronglian* s = screen();
    EXPECT_EQ(smeltReactions("create"), 1u);
    EXPECT_EQ(s->currentTab(), 1);
    struct Guide {
        const char* key;
        engine::Node* control;
        float x, y, w, h;
    };
    engine::Node* body = s->ronglian()->getResourceNode()->findByName("main_layout");
    for (const Guide& g : {Guide{"ronglian_button_yjzb", body->findByName("Button_1_0"), 68, 26, 140, 40},
                           Guide{"ronglian_button_ok", body->findByName("Button_1_1"), 68, 26, 140, 40},
                           Guide{"ronglian_button_shop", s->part("tab_chongzhu"), 27, 52, 50, 100}}) {
        SCOPED_TRACE(g.key);
        const auto rect = app::NewbieGuideManager().ControlPos.find(g.key);
        ASSERT_NE(rect, app::NewbieGuideManager().ControlPos.end());
        const engine::Vec2 corner = g.control->convertToWorldSpace({0, 0});
        EXPECT_NEAR(rect->second.pos_x, corner.x + g.x, 1e-3);
        EXPECT_NEAR(rect->second.pos_y, corner.y + g.y, 1e-3);
        EXPECT_EQ(rect->second.w, g.w);
        EXPECT_EQ(rect->second.h, g.h);
    }
    EXPECT_EQ(text(s->ronglian()->getResourceNode(), "Text_1_0"), "5000");
    advance(1.0);

    // Smelt with nothing chosen: the toast, nothing sent, no reaction.
    tap(body->findByName("Button_1_1"));
    EXPECT_EQ(lastBar(), "先选择需要熔炼的物品");
    EXPECT_EQ(smeltReactions("ronglian_button_ok"), 0u);

    // One-key equipment: the first eight by template id, with their levels; sent at once.
    tap(body->findByName("Button_1_0"));
    EXPECT_EQ(smeltReactions("ronglian_button_yjzb"), 1u);
    EXPECT_EQ(slotIds(), (std::vector<int>{10011, 10012, 10013, 20011, 20012, 30011, 30012, 40011}));
    EXPECT_TRUE(shown(screen()->ronglian()->slot(0), "AtlasLabel_1"));
    tap(body->findByName("Button_1_1"));
    EXPECT_EQ(smeltReactions("ronglian_button_ok"), 1u);
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_EQUIPS_SMELT") == 1; }));
    std::string fields = " {int 8";
    for (int i : {1, 5, 9, 3, 7, 2, 8, 6})
        fields += ", str \"" + pieceGuid(i) + "\"";
    EXPECT_EQ(lastFields("MSG_C2MS_EQUIPS_SMELT"), fields + "}") << "n, then the GUIDs in slot order";
    ASSERT_TRUE(runUntil([&] { return s->ronglian()->effectPlaying(); }));
    EXPECT_FALSE(shown(body, "Button_1_1")) << "the buttons hide during the effect";
    EXPECT_NE(slotPanel(0)->getChildren().size(), 0u) << "the slots keep their icons until the effect ends";
    EXPECT_TRUE(s->ronglian()->selection().empty());
    EXPECT_EQ(s->ronglian()->logRows(), 1u);
    EXPECT_EQ(text(s->ronglian()->getResourceNode(), "Text_1_0"),
              std::to_string(5000 + 50 * 3 + 100 * 2 + 150 * 2 + 200));
    ASSERT_TRUE(runUntil([&] { return !s->ronglian()->effectPlaying(); }));
    EXPECT_TRUE(shown(body, "Button_1_1"));
    EXPECT_EQ(slotPanel(0)->getChildren().size(), 0u);
    EXPECT_FALSE(shown(screen()->ronglian()->slot(0), "AtlasLabel_1"));

    // A slot fires the picker's open with the page's kind; the answer fills the slots (the orange
    // piece among them asks first; the second button sends nothing, the first sends).
    tap(slotPanel(3));
    ASSERT_EQ(heardCount("choose_ctrl_open"), 1u);
    EXPECT_EQ(heard.back().payload.get("num").asInt(), 8);
    EXPECT_EQ(heard.back().payload.get("mode").asInt(), 1);
    EXPECT_EQ(heard.back().payload.get("type_").asInt(), 1);
    advance(0.5);
    app::UI_Choose* p = picker();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->rightData(), (std::vector<std::string>{pieceGuid(0), pieceGuid(10), pieceGuid(4)}));
    tap(p->builtPage(0)->items()[0]->getResourceNode());
    tap(p->builtPage(0)->items()[2]->getResourceNode());
    tap(p->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(slotIds(), (std::vector<int>{40012, 50011}));
    tap(body->findByName("Button_1_1"));
    EXPECT_EQ(smeltReactions("ronglian_button_ok"), 2u) << "at once, the dialog still open";
    EXPECT_EQ(received("MSG_C2MS_EQUIPS_SMELT"), 1u);
    EXPECT_EQ(confirm(), "选取的装备中有高级装备,确定熔炼?");
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_EQUIPS_SMELT") == 2; }));
    ASSERT_TRUE(runUntil([&] { return !s->ronglian()->effectPlaying() && s->ronglian()->logRows() == 2; }));

    // One-key heroes: star order, the four-star hero asks first, then the split.
    tap(body->findByName("Button_1"));
    ASSERT_EQ(s->ronglian()->selection().size(), 4u);
    EXPECT_EQ(s->ronglian()->selection().back().id, 100102);
    EXPECT_FALSE(shown(screen()->ronglian()->slot(0), "AtlasLabel_1"));
    tap(body->findByName("Button_1_1"));
    EXPECT_EQ(confirm(), "选取的武将中有高级武将,确定熔炼?");
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_PIECE_HERO_SPLIT") == 1; }));
    ASSERT_TRUE(runUntil([&] { return s->ronglian()->selection().empty() && !s->ronglian()->effectPlaying(); }));
    EXPECT_EQ(s->ronglian()->logRows(), 2u) << "hero smelting writes no log";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(serverRole().holdings.find(heroGuid(i)), nullptr) << i;

    // Rebirth: tab 2, the slot's picker answer, the button sends, the reply empties the slot.
    tap(s->part("tab_chongsheng"));
    EXPECT_EQ(s->currentTab(), 2);
    tap(s->chongsheng()->getResourceNode()->findByName("icon_node_0"));
    advance(0.5);
    ASSERT_NE(picker(), nullptr);
    ASSERT_EQ(picker()->rightData(), std::vector<std::string>{kRed});
    tap(picker()->builtPage(0)->items()[0]->getResourceNode());
    EXPECT_EQ(s->chongsheng()->chosen(), std::optional<std::string>(kRed));
    advance(0.5);
    EXPECT_EQ(picker(), nullptr) << "the first mark answered and closed it";
    tap(s->chongsheng()->getResourceNode()->findByName("Button_1"));
    ASSERT_TRUE(runUntil([&] { return !s->chongsheng()->chosen(); }));
    EXPECT_EQ(lastFields("MSG_C2MS_EQUIPS_RELIVE"), std::string(" {str \"") + kRed + "\"}");
    EXPECT_EQ(serverRole().equipment.find(kRed)->mainlevel, 0);

    // Tab 3: nothing changes before the reply; the reply shows the shop at the VIP-1 cap.
    engine::injectTouch(engine::worldCenterOf(*s->part("tab_chongzhu"))); // no frame: no reply yet
    EXPECT_EQ(s->currentTab(), 2);
    EXPECT_EQ(smeltReactions("ronglian_button_shop"), 1u);
    ASSERT_TRUE(runUntil([&] { return s->currentTab() == 3; }));
    engine::Node* shop = s->chongzhu()->getResourceNode();
    EXPECT_EQ(own(shop, "Text_1"), "免费刷新:2次");
    EXPECT_EQ(own(shop, "Text_1_0_0"), "恢复时间:00:00:00");
    EXPECT_FALSE(s->chongzhu()->running());
    ASSERT_EQ(s->chongzhu()->items().size(), 8u);
    const std::vector<app::RonglianRecord> firstShop = app::MAIN_PLAYER().marketManager.ronglianShop;

    // A free refresh: below the cap the countdown runs from 02:00:00 (the server's clock stands).
    tap(shop->findByName("Button_2"));
    ASSERT_TRUE(runUntil([&] { return own(shop, "Text_1") == "免费刷新:1次"; }));
    EXPECT_TRUE(s->chongzhu()->running());
    // The server's clock stands while the client's runs on: the time left is the server's moment
    // of recovery less the client's server time, and falls by one a second.
    const int64_t left = s->chongzhu()->timeLeft();
    EXPECT_EQ(left, app::MAIN_PLAYER().marketManager.freetime.value_or(0) + 7200 - app::TIME_HELPER::serverNow());
    EXPECT_GT(left, 7200 - 60);
    EXPECT_EQ(own(shop, "Text_1_0_0"), "恢复时间:" + app::chongzhu_view::gettime(left));
    advance(1.05);
    EXPECT_EQ(own(shop, "Text_1_0_0"), "恢复时间:" + app::chongzhu_view::gettime(left - 1));
    // The second free one, then the items, then yuanbao.
    tap(shop->findByName("Button_2"));
    ASSERT_TRUE(runUntil([&] { return ownShown(shop, "Text_2_0"); }));
    EXPECT_EQ(own(shop, "Text_1_0"), "道具数量:2");
    EXPECT_FALSE(ownShown(shop, "Text_1"));
    for (int item = 1; item >= 0; --item) {
        tap(shop->findByName("Button_2"));
        // One copy of the role: the server may spend the last item between two reads.
        ASSERT_TRUE(runUntil([&] {
            const devserver::Role r = serverRole();
            const auto held = r.items.find(10012);
            return held != r.items.end() ? held->second == item : item == 0;
        }));
    }
    ASSERT_TRUE(runUntil([&] { return ownShown(shop, "Text_1_0_1"); }));
    EXPECT_EQ(own(shop, "Text_1_0_1"), "20");
    tap(shop->findByName("Button_2"));
    ASSERT_TRUE(runUntil([&] { return serverRole().yuanBao == 80; }));

    // A buy of good 1 (the server holding enough of both currencies): the dialog, the toast of
    // success, one open request, the page redrawn.
    loginGame->accounts().updateRole(user(), [](devserver::Role& r) {
        r.yuanBao = 100'000;
        r.ronglianzhi = 100'000;
    });
    const size_t opens = received("MSG_C2MS_OPEN_RONGLIAN_SHOP");
    const auto before = app::MAIN_PLAYER().marketManager.ronglianShop;
    advance(1.0);
    tap(s->chongzhu()->items()[0]->view()->findByName("Button_1"));
    EXPECT_EQ(confirm(), "确定兑换?");
    ASSERT_TRUE(runUntil([&] { return app::MAIN_PLAYER().marketManager.ronglianShop.size() == before.size() - 1; }));
    EXPECT_EQ(lastBar(), app::getErrorDescribe(app::eXGS_BuyItem_Succed));
    EXPECT_EQ(received("MSG_C2MS_OPEN_RONGLIAN_SHOP"), opens + 1);
    EXPECT_FALSE(shown(s->chongzhu()->items()[7]->view(), "main_layout")) << "seven goods left";
    EXPECT_EQ(s->currentTab(), 3);

    // A logout with the screen open, the second login: the screen opens again on the same shop.
    const auto kept = app::MAIN_PLAYER().marketManager.ronglianShop;
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(screen(), nullptr) << "the screen went with the game world";
    ASSERT_TRUE(engine::tapNodeByName("btn_ronglian"));
    ASSERT_TRUE(runUntil([] { return screen() != nullptr; }));
    advance(1.0);
    tap(screen()->part("tab_chongzhu"));
    ASSERT_TRUE(runUntil([] { return screen()->currentTab() == 3; }));
    EXPECT_EQ(app::MAIN_PLAYER().marketManager.ronglianShop, kept) << "the server kept the shop";
    tap(screen()->part("button_exit"));
    advance(0.1);
    EXPECT_EQ(screen(), nullptr) << "gone at once, with no closing animation";
    EXPECT_EQ(onPopup<app::UI_Ronglian>(), 0u);
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.tag << ": " << line.text;
}
