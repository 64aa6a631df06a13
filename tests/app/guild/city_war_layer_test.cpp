// The city-war layer as the player sees it, driven by the replies through their handlers: the city
// nodes' state images, texts and seat markers (their sizes, places and frames), hidden cities kept
// current, the player marker; the city popup's stars, holder line and colours, production and seat
// rows (by kind, in seat order, one replaced on a seat update, nothing on a map reply); one popup at
// a time, closed once; the player panel's count and production.
#include "GuildFixture.h"

#include <algorithm>
#include <cmath>

#include "app/public/CityConfig.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_panels.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using namespace guildtest;

namespace {

// Guilds are told apart by name in these replies, so a seat counts as the player's own when it
// carries this name; SetUp gives the same one to the main player's guild.
constexpr const char* kOwn = "卧龙";

// Fixture that opens the city-war layer by its event and then feeds it replies through the message
// handlers. The helpers write the two kinds of reply and read back what the nodes show.
class CityWarLayer : public GuildTest {
protected:
    // The base fixture resets the guild id, so id and names are set after it, and before the layer
    // opens. The player's name is needed as well: a seat update carrying it moves the player
    // marker. If the layer did not open, the assert keeps the test body from running.
    void SetUp() override {
        GuildTest::SetUp();
        MAIN_PLAYER().getGuild().setGUID(kGuild);
        MAIN_PLAYER().getGuild().setName(kOwn);
        MAIN_PLAYER().getBaseAttr().setName("刘备");
        dispatchGlobaleEvent("guildSystem", "openBattle");
        settle();
        ASSERT_NE(war(), nullptr);
    }
    // Asked from the system each time and not stored, so it follows the layer that is open now;
    // null when there is none or it is of another type.
    controler_guild_battle_main_layer* war() const {
        return dynamic_cast<controler_guild_battle_main_layer*>(system->battleLayer());
    }
    // Needs the layer open and an id the map has a controller for, as nothing on the way is
    // checked.
    engine::Node* city(int64_t id) const { return war()->map()->getCityControler(id)->getView(); }
    static std::string frame(engine::Node* n) {
        auto* i = dynamic_cast<engine::ui::ImageView*>(n);
        return i ? i->getImage().name : "<none>";
    }
    // The seat markers are named pos1, pos2 and so on, and the loop ends at the first number
    // missing. The length of the result is thus the number of markers, and a comparison checks
    // their count along with their frames.
    std::vector<std::string> markers(int64_t id) const {
        std::vector<std::string> out;
        for (int s = 1; engine::Node* m = city(id)->getChildByName("pos" + std::to_string(s)); ++s)
            out.push_back(frame(m));
        return out;
    }
    // A map reply: the own seat, then cities of guild names ("" a free seat).
    static void mapReply(int64_t ownCity, int64_t ownSeat,
                         const std::vector<std::pair<int64_t, std::vector<std::string>>>& cities) {
        // The reply holds the own city and seat, the number of cities, then for each city its id,
        // its seat count and its seats. A call with (0, 0, {{1, {"A", ""}}}) writes 0, 0, 1, 1, 2,
        // then "A", "A将", 20, 1, 900, 0 and last the free seat's empty name.
        std::vector<testsupport::Field> f = {ownCity, ownSeat, int64_t(cities.size())};
        for (const auto& [id, seats] : cities) {
            f.push_back(id);
            f.push_back(int64_t(seats.size()));
            for (const std::string& g : seats) {
                f.push_back(g);
                // A free seat is its empty guild name and nothing more. Writing the occupant's
                // five fields after it would shift everything the reader takes next.
                if (!g.empty())
                    for (const testsupport::Field& x : std::vector<testsupport::Field>{g + "将", 20, 1, 900, 0})
                        f.push_back(x);
            }
        }
        testsupport::deliverLeft(testsupport::written(MSG_MS2C_MAPWAR_MAP_INFO, f));
    }
    static void seatUpdate(int64_t city, int64_t seat, const std::string& guild, const std::string& name = "") {
        // One seat in the same form as in the map reply, behind its city and seat number. Without
        // a name the occupant is called after the guild, which keeps them distinct from the main
        // player.
        std::vector<testsupport::Field> f = {city, seat, guild};
        if (!guild.empty())
            for (const testsupport::Field& x :
                 std::vector<testsupport::Field>{name.empty() ? guild + "将" : name, 20, 1, 900, 0})
                f.push_back(x);
        testsupport::deliverLeft(testsupport::written(MSG_MS2C_MAPWAR_UPDATE_POS, f));
    }
    // The assert ends this helper alone, so callers that go on to use the popup wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void openCity(int64_t id) {
        tap(city(id)->findByName("btn_icon"));
        settle();
        ASSERT_NE(war()->cityInfo(), nullptr);
    }
    // Valid while a city popup is open; both tests using it open one first.
    engine::ui::ListView* rows() const {
        return war()->cityInfo()->getView()->findByNameAs<engine::ui::ListView>("ListView_1");
    }
    // A row's kind as its buttons show: "look", "look+attack", "attack".
    std::string kind(int seat) const {
        // Seats count from 1 and list items from 0. The tag check makes sure that the row found
        // there really belongs to that seat, so a row put back in the wrong place after an update
        // is noticed.
        engine::Node* row = rows()->getItem(long(seat - 1));
        const bool look = row->findByName("btn_look") != nullptr;
        const bool attack = row->findByName("btn_attack") != nullptr;
        EXPECT_EQ(row->getTag(), seat);
        // "look" is a seat of the own guild, "look+attack" one of another guild and "attack" a
        // free one, where there is nobody to look at.
        return std::string(look ? "look" : "") + (look && attack ? "+" : "") + (attack ? "attack" : "");
    }
    std::string panel(const char* name) const { return text(war()->playerInfo()->getView(), name); }
};

const std::string P = kCityPosPlayer, E = kCityPosEnemy, O = kCityPosEmpty;

} // namespace

TEST_F(CityWarLayer, CityNodesAreDrawnByWhoHoldsTheirSeats) {
    // Everything sent since the connection was made, so it proves that opening the layer asks for
    // the guild and the map, in this order and nothing else.
    EXPECT_EQ(sentIds(), (std::vector<engine::MsgId>{MSG_C2MS_GUILD_GETINFO, MSG_C2MS_MAPWAR_GET_MAP_INFO}));
    // One city for each way the seats can be held: partly by another guild, free, full with the
    // own guild, full with another one. City 6 repeats city 5's seats but is hidden, and city 2
    // has six seats for checking the spacing.
    mapReply(4, 1,
             {{1, {"A", "", "", ""}},
              {3, {"", "", "", ""}},
              {4, {kOwn, kOwn, kOwn, kOwn}},
              {5, {"B", "B", "B", "B"}},
              {6, {"B", "B", "B", "B"}},
              {2, {"", "", "", "", "", ""}}});
    settle();
    struct Case {
        int64_t city;
        const char* state; // "" hidden
        float scale, x;
        // For the hidden state image of city 3, scale and x are placeholders that are not
        // compared.
        const char* dynamicText;
        std::vector<std::string> markers;
    };
    // One occupied seat out of four already makes city 1 a battle, at full size and x 0. A city
    // held completely by one guild gets the 0.7 image at x 10, and its holder is named just when
    // that is another guild.
    for (const Case& c :
         {Case{1, kCityStateBattle, 1.0f, 0, "", {E, O, O, O}}, Case{3, "", 0, 0, "", {O, O, O, O}},
          Case{4, kCityStatePlayer, 0.7f, 10, "", {P, P, P, P}}, Case{5, kCityStateEnemy, 0.7f, 10, "B", {E, E, E, E}},
          Case{6, kCityStateEnemy, 0.7f, 10, "B", {E, E, E, E}}}) {
        SCOPED_TRACE(c.city);
        engine::Node* state = city(c.city)->getChildByName("stateImg");
        EXPECT_EQ(state->isVisible(), *c.state != 0);
        if (*c.state) {
            EXPECT_EQ(frame(state), c.state);
            EXPECT_FLOAT_EQ(state->getScaleX(), c.scale);
            EXPECT_FLOAT_EQ(state->getPosition().x, c.x);
        }
        EXPECT_EQ(text(city(c.city), "dynamicText"), c.dynamicText);
        EXPECT_EQ(markers(c.city), c.markers);
    }
    EXPECT_FALSE(city(6)->isVisible()) << "襄阳 is hidden, and kept current";
    EXPECT_TRUE(city(1)->isVisible());
    EXPECT_EQ(text(city(2), "cityName"), "洛阳");
    // Six markers lie mirrored around the city's middle, from -54 to 54, all at one height.
    std::vector<float> xs;
    for (int s = 1; s <= 6; ++s) {
        engine::Node* m = city(2)->getChildByName("pos" + std::to_string(s));
        xs.push_back(m->getPosition().x);
        EXPECT_FLOAT_EQ(m->getPosition().y, -45);
    }
    EXPECT_EQ(xs, (std::vector<float>{-54, -32, -11, 11, 32, 54}));
    // The player marker over the own city; moved by a seat update, hidden when the seat is taken.
    engine::Node* marker = war()->map()->playerMarker();
    EXPECT_TRUE(marker->isVisible());
    // The marker stands at a fixed offset from the node of the city named first in the map reply,
    // here city 4.
    EXPECT_EQ(marker->getPosition(), city(4)->getPosition() + engine::Vec2(60, 45));
    // The update carries the player's own name, so the marker moves from city 4 to city 1 without
    // a new map reply. When guild A then gets that same seat, the player has none and the marker
    // is hidden.
    seatUpdate(1, 2, kOwn, "刘备");
    EXPECT_EQ(marker->getPosition(), city(1)->getPosition() + engine::Vec2(60, 45));
    EXPECT_EQ(markers(1), (std::vector<std::string>{E, P, O, O}));
    seatUpdate(1, 2, "A");
    EXPECT_FALSE(marker->isVisible());
    // The markers are made once.
    mapReply(0, 0, {{1, {"", "", "", ""}}});
    EXPECT_EQ(markers(1), (std::vector<std::string>{O, O, O, O}));
    // City 1 has been redrawn several times by now and city 3 once, both with four seats. Equal
    // child counts show that a redraw reuses the markers and does not add new ones.
    EXPECT_EQ(city(1)->getChildrenCount(), city(3)->getChildrenCount());
}

TEST_F(CityWarLayer, TheCityPopupItsHolderLineAndItsRows) {
    // City 1 starts with own, A, free, A, which gives each kind of row at least once. City 2 is
    // there for the update of another city and for the attempt to open a second popup.
    mapReply(0, 0, {{1, {kOwn, "A", "", "A"}}, {2, {"", "", "", "", "", ""}}});
    ASSERT_NO_FATAL_FAILURE(openCity(1));
    engine::Node* popup = war()->cityInfo()->getView();
    EXPECT_EQ(text(popup, "name"), "邺");
    std::vector<bool> stars;
    for (const engine::NodePtr& s : popup->findByName("cityLevel")->getChildren())
        stars.push_back(s->isVisible());
    EXPECT_EQ(stars, (std::vector<bool>{true, true, false}));
    EXPECT_EQ((std::vector<std::string>{text(popup, "produce"), text(popup, "produce_wz"), text(popup, "produce_gx")}),
              (std::vector<std::string>{"每10分钟产出：", "60军团资源", "15功勋"}));
    EXPECT_EQ((std::vector<std::string>{kind(1), kind(2), kind(3), kind(4)}),
              (std::vector<std::string>{"look", "look+attack", "attack", "look+attack"}));
    // The holder line by the seat updates: each redraws the line and replaces one row.
    struct Step {
        int64_t seat;
        const char* guild;
        const char* dec;
        const char* name;
        bool red;
    };
    // The count is of occupied seats, whoever holds them. From own, A, free, A the first step
    // leaves one seat free: 3/4. The second fills it, but seat 4 is still A's, so a full city
    // remains contested at 4/4. The third makes all four own and names the holder; freeing seat 1
    // returns to 3/4.
    for (const Step& s : {Step{2, kOwn, kCityContested, "3/4", true}, Step{3, kOwn, kCityContested, "4/4", true},
                          Step{4, kOwn, kCityHeldBy, kOwn, false}, Step{1, "", kCityContested, "3/4", true}}) {
        SCOPED_TRACE(s.seat);
        seatUpdate(1, s.seat, s.guild);
        EXPECT_EQ(text(popup, "holdGuildDec"), s.dec);
        EXPECT_EQ(text(popup, "holdGuildName"), s.name);
        auto* name = popup->findByNameAs<engine::ui::Text>("holdGuildName");
        // The colour changes with the text: one for a contested city, another for a held one. The
        // comparison also fixes the opacity at 255.
        const engine::Color3B want = s.red ? kContestedColour : kHolderColour;
        EXPECT_EQ(name->getTextColor(), (engine::Color4B{want.r, want.g, want.b, 255}));
        // The row is replaced, not appended, so the list keeps four entries, and kind() then
        // checks the one for the seat just changed.
        EXPECT_EQ(rows()->getItems().size(), 4u);
        EXPECT_EQ(kind(int(s.seat)), *s.guild ? "look" : "attack");
    }
    // A seat update of another city leaves the rows; a map reply redraws nothing of the popup.
    seatUpdate(2, 1, "A");
    // Seat 1 exists in both cities, so this fails if the popup compares the seat number without
    // the city: the row would turn to "look+attack".
    EXPECT_EQ(kind(1), "attack");
    // The reply gives all four seats to A, yet the popup still says contested and seat 2 keeps its
    // "look" row. An open popup follows the seat updates, not the map reply.
    mapReply(0, 0, {{1, {"A", "A", "A", "A"}}});
    EXPECT_EQ(text(popup, "holdGuildDec"), kCityContested);
    EXPECT_EQ(kind(2), "look");
    // One popup at a time, closed once.
    tap(city(2)->findByName("btn_icon"));
    settle();
    // The same view pointer shows that the tap on city 2 neither replaced the popup nor opened
    // another.
    EXPECT_EQ(war()->cityInfo()->getView(), popup);
    // The second call comes before anything has settled, so closing has to cope with a popup
    // already on its way out.
    war()->closeUI_cityInfo();
    war()->closeUI_cityInfo();
    settle();
    EXPECT_EQ(war()->cityInfo(), nullptr);
    EXPECT_FALSE(war()->getView()->findByName("popup_mask")->isVisible());
}

TEST_F(CityWarLayer, ThePlayerPanelsCountAndProduction) {
    struct Case {
        const char* label;
        int64_t ownCity;
        std::vector<std::string> seats; // city 4's
        const char* supplies;
        const char* merit;
    };
    // Production needs both a seat of one's own and a city held entirely by the own guild. In the
    // first case the guild holds city 4 but the player has no seat: 0. In the last the player sits
    // there but seat 2 is A's: 0 as well.
    for (const Case& c : {Case{"no seat", 0, {kOwn, kOwn, kOwn, kOwn}, "0", "0"},
                          Case{"held by the own guild", 4, {kOwn, kOwn, kOwn, kOwn}, "60", "15"},
                          Case{"contested", 4, {kOwn, "A", kOwn, kOwn}, "0", "0"}}) {
        SCOPED_TRACE(c.label);
        mapReply(c.ownCity, c.ownCity ? 1 : 0, {{4, c.seats}});
        EXPECT_EQ(panel("text_produce"), "每10分钟产出：");
        EXPECT_EQ(panel("text_produce_res_value"), c.supplies);
        EXPECT_EQ(panel("text_produce_gx_value"), c.merit);
    }
    EXPECT_EQ(panel("text_backTimeValue"), "--:--:--") << "the layout's content";
    // The first field is the attacks made and the second those bought: 5 + 2 - 3 = 4. The other
    // order would give 5 + 3 - 2 = 6.
    testsupport::deliverLeft(testsupport::written(MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM, {3, 2}));
    EXPECT_EQ(panel("text_attacCountValue"), "4") << "VIP 0: 5 a day, 2 bought, 3 made";
    // Throws away what was sent so far, so the next call returns the purchase request alone.
    sentIds();
    tap(war()->playerInfo()->getView()->findByName("btn_buyAttackCount"));
    EXPECT_EQ(sentIds(), (std::vector<engine::MsgId>{MSG_C2MS_MAPWAR_BUY}));
}

TEST_F(CityWarLayer, TheSeatPopupShowsTheOccupantAndAsksForFriendshipByName) {
    mapReply(0, 0, {{1, {kOwn, "A", "", "A"}}});
    ASSERT_NO_FATAL_FAILURE(openCity(1));
    // The row must be in view for the tap to reach its button, so the list is scrolled to the top
    // and given a moment to get there.
    rows()->jumpToTop();
    settle(0.2);
    // Item 1 is seat 2, held by guild A.
    tap(rows()->getItem(1)->findByName("btn_look"));
    settle();
    ASSERT_NE(war()->lookPosInfo(), nullptr);
    engine::Node* popup = war()->lookPosInfo()->getView();
    EXPECT_TRUE(war()->getView()->findByName("popup_mask2")->isVisible());
    // These are the fixed occupant fields that mapReply writes: name, level 20, VIP 1, the guild
    // and power 900.
    EXPECT_EQ((std::vector<std::string>{text(popup, "name"), text(popup, "lv_value"), text(popup, "text_vipValue"),
                                        text(popup, "text_guildNameValue"), text(popup, "power_value")}),
              (std::vector<std::string>{"A将", "20", "1", "A", "900"}));
    // A second look opens nothing; a seat update leaves the open popup as it was.
    dispatchGlobaleEvent("controler_guild_battle_city_player_list", "btn_lookTouched",
                         Value::record({{"seat", Value(4)}}));
    // The pointer is compared because the text could not tell: the occupant of seat 4 is also
    // called "A将" by mapReply.
    EXPECT_EQ(war()->lookPosInfo()->getView(), popup);
    // The seat is freed on the map, but the popup keeps showing the occupant it was opened for,
    // and the friend request below still goes to that name.
    seatUpdate(1, 2, "");
    EXPECT_EQ(text(popup, "name"), "A将");
    sentIds();
    tap(popup->findByName("btn_addFriend"));
    for (const char* quiet : {"btn_friendBattle", "btn_sendMail", "btn_lookFormation"})
        tap(popup->findByName(quiet));
    const std::vector<engine::CRecvMsg> out = sent.drain();
    // An assert, since the first message is taken next. The count also proves that the other three
    // buttons sent nothing.
    ASSERT_EQ(out.size(), 1u) << "the friend request alone";
    // A copy of its own to read from, as the vector is const.
    engine::CRecvMsg m = out[0];
    EXPECT_EQ(m.GetType(), MSG_C2MS_FRIEND_APPLY_NAME);
    EXPECT_EQ(m.ReadString(), "A将");
    war()->closeUI_lookPosInfo();
    settle();
    EXPECT_EQ(war()->lookPosInfo(), nullptr);
    EXPECT_FALSE(war()->getView()->findByName("popup_mask2")->isVisible());
    EXPECT_NE(war()->cityInfo(), nullptr) << "back to the city popup";
}

// A node's drawn box in world points.
engine::Rect worldBox(const engine::Node* n) {
    // Two opposite corners are converted, so position and scale of the parents are included.
    // Taking the smaller coordinate and the absolute difference keeps the box valid for a node
    // that is mirrored by a negative scale.
    const engine::Vec2 low = n->convertToWorldSpace({0, 0});
    const engine::Vec2 high = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}
// The comparisons are strict, so boxes that merely touch do not overlap: one spanning x from 0 to
// 10 and one from 10 to 20 are clear of each other.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMaxX() > b.getMinX() && b.getMaxX() > a.getMinX() && a.getMaxY() > b.getMinY() &&
           b.getMaxY() > a.getMinY();
}

// At the opening view every city the map shows stands inside the view with its name, and a finger's
// tap on its icon (whatever the layer draws above the map takes its touches) opens its popup.
// Its name, icon, state and seat markers lie clear of everything drawn above the map: the layer's
// own controls and the closed world chat's band along the bottom edge.
TEST_F(CityWarLayer, AtTheOpeningEveryShownCityIsInViewAndATapOnItsIconOpensItsPopup) {
    mapReply(0, 0, {});
    settle();
    const engine::Size view = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect screen{0, 0, view.width, view.height};
    // The chat band is entered by hand, across the full width at the bottom; the rest is gathered
    // from the layer's own visible children. This happens before the first popup opens, so the
    // popup masks, hidden while no popup is open, are not counted as covers.
    std::vector<std::pair<std::string, engine::Rect>> above = {
        {"the chat band", {0, 0, view.width, app::kChatBandHeight}}};
    for (const engine::NodePtr& c : war()->getView()->getChildren())
        if (c->getName() != "map" && c->isVisible() && c->getContentSize().width > 0)
            above.emplace_back(c->getName(), worldBox(c.get()));
    // Guards the overlap check: with too few covers collected it would pass without having
    // compared much.
    ASSERT_GE(above.size(), 5u) << "the player panel, title, exit and change formation";
    // Hides the fixture's shown() inside this test; the count is checked after the loop.
    int shown = 0;
    for (const auto& [id, row] : CityConfig()) {
        if (!CityCfg_isVisible(id))
            continue;
        ++shown;
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(city(id)->isVisible());
        engine::Node* name = city(id)->getChildByName("cityName");
        const engine::Vec2 low = name->convertToWorldSpace({0, 0});
        const engine::Vec2 high =
            name->convertToWorldSpace({name->getContentSize().width, name->getContentSize().height});
        EXPECT_TRUE(screen.containsPoint(low) && screen.containsPoint(high))
            << "its name spans (" << low.x << ", " << low.y << ") to (" << high.x << ", " << high.y << ")";
        // The first three are dereferenced below without a check, so each city node needs a name,
        // an icon and a state image, even where the image is hidden.
        std::vector<engine::Node*> parts = {name, city(id)->findByName("btn_icon"), city(id)->findByName("stateImg")};
        for (int s = 1; engine::Node* m = city(id)->getChildByName("pos" + std::to_string(s)); ++s)
            parts.push_back(m);
        EXPECT_GE(parts.size(), 4u) << "a city has a seat";
        for (engine::Node* part : parts) {
            // A hidden part covers nothing and is not covered, as with the state image of a city
            // nobody holds.
            if (!part->isVisible())
                continue;
            const engine::Rect box = worldBox(part);
            for (const auto& [what, cover] : above)
                EXPECT_FALSE(overlap(box, cover))
                    << part->getName() << " spans (" << box.getMinX() << ", " << box.getMinY() << ") to ("
                    << box.getMaxX() << ", " << box.getMaxY() << "), under " << what;
        }
        engine::Node* icon = city(id)->findByName("btn_icon");
        const engine::Vec2 centre = autoplay::centreOf(*icon);
        EXPECT_TRUE(screen.containsPoint(centre)) << "its icon stands at (" << centre.x << ", " << centre.y << ")";
        tap(icon);
        settle();
        ASSERT_NE(war()->cityInfo(), nullptr) << "the tap at (" << centre.x << ", " << centre.y << ") opened nothing";
        EXPECT_EQ(text(war()->cityInfo()->getView(), "name"), row.name);
        // Closed and settled before the next city, because a tap on a city does not replace an
        // open popup and the next name would be compared with this one's.
        war()->closeUI_cityInfo();
        settle();
        ASSERT_EQ(war()->cityInfo(), nullptr);
    }
    // The exact number makes sure the loop really visited the cities; if more of them were hidden,
    // the checks above would pass with less to look at.
    EXPECT_EQ(shown, 17);
}
