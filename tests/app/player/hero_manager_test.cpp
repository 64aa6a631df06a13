// The hero manager over the shipped tables: the list and smelting orders, fragments, the atlas,
// and the reply events it applies (and the ones it refuses).
#include "HeroFixture.h"

#include <set>

#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

using namespace playertest;

namespace {

// Fills the hero manager by hand or through reply events, then compares the lists it returns and
// the events it fires with expected ids and names. The hold helper stores heroes directly, while
// netMsg dispatches the global event under the message id, so the manager's reaction is tested
// without any message being decoded. Fired events collect in heard in the order they come, which
// lets one comparison check both their names and their sequence. Hero ids carry meaning
// throughout: the last three digits are the hero type and the thousands digit is the awakening
// stage.
class HeroManager : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        attr()._lv = 1;
        for (const char* e :
             {"shengji", "juexing", "skill", "zhiye", "chongsheng", "suipian", "suihua", "hecheng", "fenjie"})
            listen(app::kHeroManagerModule, e);
    }
    // Without lv the hero has no level at all, which is not the same state as level 1, although
    // the sorting treats the two alike.
    void hold(const std::string& guid, int id, std::optional<int> lv = std::nullopt) {
        heroes().add({.id = id, .GUID = guid, .LV = lv, .skillLv = 0, .occupatpower = 0});
    }
    static std::vector<int> ids(const std::vector<app::hero*>& list) {
        std::vector<int> out;
        for (const app::hero* h : list)
            out.push_back(h->id);
        return out;
    }
    static std::vector<int> ids(const std::vector<app::FragmentEntry*>& list) {
        std::vector<int> out;
        for (const app::FragmentEntry* f : list)
            out.push_back(f->id);
        return out;
    }
    // The event name is the message id in decimal, and the payload is a record whose key names
    // differ from message to message.
    void netMsg(app::MsgId id, app::Value payload = {}) {
        app::dispatchGlobaleEvent("netMsg", std::to_string(id), std::move(payload));
    }
};

TEST_F(HeroManager, CategoryListsPutTheHigherStarFirstAndSmeltingTheLowerStar) {
    hold("a", 100105); // star 4, Qun
    hold("b", 100002); // star 5, Qun
    hold("c", 100301); // star 3, Shu
    hold("d", 100106); // star 4, Qun
    struct Case {
        const char* list;
        std::vector<app::hero*> got;
        std::vector<int> want;
    };
    // Equal stars fall back to the id, the higher first: 100106 stands before 100105. The smelting
    // list is the exact reverse, so there 100105 comes first.
    const Case cases[] = {
        {"Quan", heroes().getHerosQuan(), {100002, 100106, 100105, 100301}},
        {"Qun", heroes().getHerosQun(), {100002, 100106, 100105}},
        {"Shu", heroes().getHerosShu(), {100301}},
        {"Wei", heroes().getHerosWei(), {}},
        {"Ming (star 4)", heroes().getHerosMing(), {100106, 100105}},
        {"Shen (star 5)", heroes().getHerosShen(), {100002}},
        {"Fu (star 3)", heroes().getHerosFu(), {100301}},
        {"smelting", heroes().getXilianTarg(), {100301, 100105, 100106, 100002}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(c.got), c.want) << c.list;
    // A GUID that nobody holds is left out without leaving a gap or a null in the list.
    EXPECT_EQ(ids(heroes().getXilianTargWithGuid({"d", "nobody", "b"})), (std::vector<int>{100106, 100002}));
}

TEST_F(HeroManager, HeroesWithAndWithoutALevelFormOneOrder) {
    // By the levels where both have one and by the id otherwise, these three compare in a circle
    // (x before y before z before x); a hero without a level sorts as level 1.
    hold("x", 100105, 10);
    hold("y", 100107, 5);
    hold("z", 100106);
    hold("w", 100109, 1);
    // Here x (level 10) and y (level 5) lead, then w and z tie at level 1 and the higher id,
    // 100109, goes first. A comparison that runs in a circle is not a strict weak ordering, and
    // std::sort has undefined behaviour with one.
    EXPECT_EQ(ids(heroes().getHerosQuan()), (std::vector<int>{100105, 100107, 100109, 100106}));
    // Only unlevelled heroes keep the id order.
    heroes().clearHeros();
    hold("p", 100105);
    hold("q", 100107);
    hold("r", 100106);
    EXPECT_EQ(ids(heroes().getHerosQuan()), (std::vector<int>{100107, 100106, 100105}));
}

TEST_F(HeroManager, IsHaveMatchesTheHeroTypeWhateverTheStage) {
    hold("a", 100002);
    // 101002 and 100002 both leave 2 when divided by 1000 and differ only in the stage digit;
    // 100003 leaves 3 and is another hero.
    EXPECT_TRUE(heroes().isHave(101002));
    EXPECT_TRUE(heroes().isHave(100002));
    EXPECT_FALSE(heroes().isHave(100003));
    EXPECT_EQ(heroes().getTempleteID("a"), 100002);
    EXPECT_EQ(heroes().getTempleteID("none"), -1);
    EXPECT_EQ(heroes().getHeroBase("none"), nullptr);
}

TEST_F(HeroManager, AnAdditionWithAnUnknownTemplateIsLoggedAndStoresNothing) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    // The hero table has no row 100999, so the addition must stop before anything is stored under
    // the GUID.
    heroes().add({.id = 100999, .GUID = "bad"});
    EXPECT_EQ(heroes().getHero("bad"), nullptr);
    EXPECT_EQ(log.count("英雄数据错误"), 1u);
}

TEST_F(HeroManager, FragmentsAddUpdateAndSort) {
    heroes().addFragment({100002, 3});
    // A second add for the same id sums into the one entry, 3 + 4 = 7.
    heroes().addFragment({100002, 4});
    EXPECT_EQ(heroes().getCountOfFragments(100002), 7);
    EXPECT_EQ(heroes().fragments.size(), 1u);
    // An update sets the count instead of adding to it, and an entry that is set to 0 leaves the
    // list.
    heroes().updateFragment({100002, 0});
    EXPECT_EQ(heroes().getCountOfFragments(100002), 0);
    EXPECT_TRUE(heroes().fragments.empty());
    heroes().updateFragment({100105, 0});
    EXPECT_EQ(heroes().fragments.size(), 1u) << "an update of an id without an entry appends it, also at 0";

    heroes().clearFragments();
    // 100999 has no template row, so it has neither a star nor a country to be listed by.
    for (int id : {100105, 100999, 100002, 100301, 100106})
        heroes().addFragment({id, 1});
    EXPECT_EQ(ids(heroes().getFragmentsQuan()), (std::vector<int>{100002, 100106, 100105, 100301, 100999}))
        << "a fragment without a template sorts as star 0";
    EXPECT_EQ(ids(heroes().getFragmentsQun()), (std::vector<int>{100002, 100106, 100105}));
    EXPECT_EQ(ids(heroes().getFragmentsMing()), (std::vector<int>{100106, 100105}));
    EXPECT_EQ(ids(heroes().getFragmentsFu()), (std::vector<int>{100301}));
    for (const auto& list : {heroes().getFragmentsWei(), heroes().getFragmentsShu(), heroes().getFragmentsWu(),
                             heroes().getFragmentsQun(), heroes().getFragmentsShen()})
        for (const app::FragmentEntry* f : list)
            EXPECT_NE(f->id, 100999) << "in no country or star list";
}

TEST_F(HeroManager, TheAtlasHoldsOneBaseRowPerHeroTypeBelow100399) {
    std::set<int> typesSeen;
    size_t total = 0;
    for (int c = 1; c <= 4; ++c) {
        // Countries count from 1, so the index is used as it stands; slot 4 is the list
        // getAtlasQun returns.
        const std::vector<const app::HeroRow*>& list = heroes().country[size_t(c)];
        EXPECT_FALSE(list.empty()) << "country " << c;
        for (size_t i = 0; i < list.size(); ++i) {
            const app::HeroRow* row = list[i];
            EXPECT_LT(row->id, 100399);
            EXPECT_EQ((row->id % 10000) / 1000, 0) << row->id << " is not awakened";
            EXPECT_EQ(row->country, c);
            // typesSeen spans all four lists, so a hero type listed under two countries fails here
            // as well.
            EXPECT_TRUE(typesSeen.insert(row->id % 1000).second) << "one row per hero type";
            if (i > 0) {
                EXPECT_GE(list[i - 1]->star, row->star) << "highest star first";
            }
        }
        total += list.size();
    }
    // Every hero type of the table below the limit is in one country list, with its highest id.
    std::set<int> expected;
    // Within this range each id has its own last three digits, so the set's size is also the
    // number of rows expected over the four lists.
    for (const auto& [id, row] : app::heroConfig())
        if (id >= 100000 && id < 100399 && id % 1000 < 400 && (id % 10000) / 1000 == 0)
            expected.insert(id % 1000);
    EXPECT_EQ(typesSeen, expected);
    EXPECT_EQ(total, expected.size());
    // Compares addresses, not contents: the getter must return a reference to the stored list, not
    // a fresh copy.
    EXPECT_EQ(&heroes().getAtlasQun(), &heroes().country[4]) << "the same list on every call";
    for (const app::HeroRow* row : heroes().getAtlasQuan())
        EXPECT_LT(row->id, 100399);
    for (const app::HeroRow* row : heroes().getAtlasShen())
        EXPECT_EQ(row->star, 5);
}

TEST_F(HeroManager, ReplyEventsChangeTheHeroAndFireTheirEvents) {
    hold("g", 100002);
    netMsg(app::MSG_MS2C_SEND_HERO_LEVELUP, app::Value::record({{"guid", "g"}, {"curLv", 7}, {"exp", 12}}));
    EXPECT_EQ(heroes().getHero("g")->getCurLv(), 7);
    EXPECT_EQ(heroes().getHero("g")->Exp, 12);
    netMsg(app::MSG_MS2C_SEND_HERO_EVOLUTION, app::Value::record({{"guid", "g"}, {"templeateID", 101002}}));
    // Template 101002 allows skill level 1. The skill reply that follows names only the GUID, and
    // the hero goes from level 0 to 1.
    EXPECT_EQ(heroes().getHero("g")->getMaxSkillLv(), 1);
    netMsg(app::MSG_MS2C_HERO_UPGRADE_SKILL_RE, app::Value::record({{"guid", "g"}}));
    EXPECT_EQ(heroes().getHero("g")->getSkillLv(), 1);
    netMsg(app::MSG_MS2C_HERO_OCCU_UPGRADE, app::Value::record({{"guid", "g"}, {"power", 3}}));
    EXPECT_EQ(heroes().getHero("g")->occupatpower, 3);
    // The rebirth reply may bring another template: the id becomes 100104, and name and star are
    // then read from that row.
    netMsg(app::MSG_MS2C_HERO_REDUCED, app::Value::record({{"guid", "g"}, {"id", 100104}, {"lv", 1}}));
    EXPECT_EQ(heroes().getHero("g")->getName(), "大乔") << "the template-row getters follow the new id";
    EXPECT_EQ(heroes().getHero("g")->getStar(), 4);
    netMsg(app::MSG_MS2C_PIECE_UPDATE, app::Value::record({{"ID", 100002}, {"COUNT", 5}}));
    EXPECT_EQ(heroes().getCountOfFragments(100002), 5);
    // These three need no payload. In the order sent they fire suihua for the split, hecheng for
    // the merge and fenjie for the conversion to soul, which the list below relies on.
    netMsg(app::MSG_MS2C_PIECE_HERO_SPLIT_RE);
    netMsg(app::MSG_MS2C_PIECE_HERO_MERGE_RE);
    netMsg(app::MSG_MS2C_PIECE_TO_SOUL_RE);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{
                                "model_heroManager_shengji", "model_heroManager_juexing", "model_heroManager_skill",
                                "model_heroManager_zhiye", "model_heroManager_chongsheng", "model_heroManager_suipian",
                                "model_heroManager_suihua", "model_heroManager_hecheng", "model_heroManager_fenjie"}));
    // Index 3 is zhiye's place in the sequence just checked.
    EXPECT_TRUE(heard[3].payload.isTable()) << "zhiye carries an empty payload";
    netMsg(app::MSG_MS2C_DEL_HERO, app::Value::record({{"guid", "g"}}));
    EXPECT_EQ(heroes().getHero("g"), nullptr);
    EXPECT_EQ(heard.size(), 9u) << "no event after a deletion";
}

TEST_F(HeroManager, AReplyForAnUnheldHeroOrAMissingTemplateChangesAndFiresNothing) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    hold("g", 100002);
    netMsg(app::MSG_MS2C_SEND_HERO_LEVELUP, app::Value::record({{"guid", "other"}, {"curLv", 7}, {"exp", 1}}));
    netMsg(app::MSG_MS2C_HERO_UPGRADE_SKILL_RE, app::Value::record({{"guid", "other"}}));
    netMsg(app::MSG_MS2C_HERO_OCCU_UPGRADE, app::Value::record({{"guid", "other"}, {"power", 1}}));
    // The hero is held this time, but 199002 has no row. The same goes for 100999 in the next
    // reply, where the level that comes with it must not be applied either.
    netMsg(app::MSG_MS2C_SEND_HERO_EVOLUTION, app::Value::record({{"guid", "g"}, {"templeateID", 199002}}));
    netMsg(app::MSG_MS2C_HERO_REDUCED, app::Value::record({{"guid", "g"}, {"id", 100999}, {"lv", 1}}));
    EXPECT_TRUE(heard.empty()) << testing::PrintToString(heardNames());
    const app::hero* h = heroes().getHero("g");
    EXPECT_EQ(h->id, 100002);
    EXPECT_FALSE(h->getCurLv().has_value());
    EXPECT_EQ(h->getSkillLv(), 0);
    // Three replies name a hero that is not held and two name a missing template; each logs its
    // own line once.
    EXPECT_EQ(log.count("not held"), 3u);
    EXPECT_EQ(log.count("which the hero table lacks"), 2u);
}

} // namespace
