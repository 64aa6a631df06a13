// The item manager and its replies: the item list, the add and removal pushes, each fed as a field
// list written by hand from the message's layout followed by one field that nothing reads.
#include "PlayerFixture.h"

#include "app/models/player/model_goodsManager.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;
using app::GoodsEntry;
using testsupport::written;

namespace {

constexpr int64_t kSentinel = 424242;

class Goods : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        listen(app::model_goodsManager::kModule, "refreshgoods");
    }
    app::model_goodsManager& goods() { return app::MAIN_PLAYER().getGoodsManager(); }
    static uint32_t deliverLeft(const engine::CSendMsg& sent) { return testsupport::deliverLeft(sent); }
};

} // namespace

TEST_F(Goods, AddRemoveAndCount) {
    struct Step {
        char op; // 'a' add, 'r' remove
        int64_t id, count;
        std::vector<GoodsEntry> after;
    };
    // No entry stays at 0 or below: a removal to 0 or past it takes the entry out, an add that
    // would leave 0 or below keeps none.
    const std::vector<Step> steps = {
        {'a', 90002, 3, {{90002, 3}}},
        {'a', 10010, 0, {{90002, 3}}},             // an add of 0 for a new id appends nothing
        {'a', 10010, 2, {{90002, 3}, {10010, 2}}}, // appended at the end
        {'a', 90002, 2, {{90002, 5}, {10010, 2}}}, // summed in its place
        {'r', 10011, 1, {{90002, 5}, {10010, 2}}}, // no entry: ignored
        {'r', 90002, 5, {{10010, 2}}},             // exactly 0: the entry leaves
        {'a', 90002, 1, {{10010, 2}, {90002, 1}}}, // and comes back at the end
        {'r', 90002, 3, {{10010, 2}}},             // past 0: it leaves too, logged
        {'a', 10010, -2, {}},                      // an add down to 0 keeps none
        {'a', 10011, -4, {}},                      // nor one below 0 for a new id
    };
    engine::LogCapture log(engine::LogLevel::Warn);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.op) + " " + std::to_string(s.id) + " " + std::to_string(s.count));
        if (s.op == 'a')
            goods().add(s.id, s.count);
        else
            goods().remove(s.id, s.count);
        EXPECT_EQ(goods().data, s.after);
    }
    EXPECT_EQ(log.count("item 90002: removing 3 leaves -2"), 1u);
    EXPECT_EQ(log.count("item 10010: adding 0 leaves 0; no entry is kept"), 1u);
    EXPECT_EQ(log.count("item 10011: adding -4 leaves -4; no entry is kept"), 1u);
    EXPECT_EQ(goods().getCount(90002), 0);
    EXPECT_EQ(goods().getCount(10011), 0) << "none held";
    EXPECT_TRUE(heard.empty()) << "the operations fire nothing";
}

TEST_F(Goods, TheListReplacesThePushesAddAndRemove) {
    goods().add(60001, 9);
    // Count, then id and count per item; a repeated id sums into its first place.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ITEMS_DATA, {3, 10010, 3, 10011, 1, 10010, 2, kSentinel})), 1u);
    EXPECT_EQ(goods().data, (std::vector<GoodsEntry>{{10010, 5}, {10011, 1}}));
    // Id, then count.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ITEMS_ADD, {10011, 2, kSentinel})), 1u);
    EXPECT_EQ(goods().getCount(10011), 3);
    EXPECT_TRUE(heard.empty()) << "neither the list nor an add push fires";

    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ITEMS_DEL, {10010, 5, kSentinel})), 1u);
    EXPECT_EQ(goods().data, (std::vector<GoodsEntry>{{10011, 3}}));
    deliverLeft(written(app::MSG_MS2C_ITEMS_DEL, {90003, 1}));
    EXPECT_EQ(heardNames(),
              (std::vector<std::string>{"model_goodsManager_refreshgoods", "model_goodsManager_refreshgoods"}))
        << "after every removal push, one for an id not held too";
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ITEMS_ERROR, {kSentinel})), 1u);
    EXPECT_EQ(goods().data, (std::vector<GoodsEntry>{{10011, 3}}));
}

TEST_F(Goods, AShortOrMalformedMessageChangesNothing) {
    deliverLeft(written(app::MSG_MS2C_ITEMS_DATA, {1, 10010, 4}));
    const std::vector<GoodsEntry> before = goods().data;
    const std::vector<engine::CSendMsg> bad = {
        written(app::MSG_MS2C_ITEMS_DATA, {3, 10011, 1, 10012}), // a count beyond the message
        written(app::MSG_MS2C_ITEMS_DATA, {1, 10011, "一"}),     // a field of another kind
        written(app::MSG_MS2C_ITEMS_ADD, {10010}),
        written(app::MSG_MS2C_ITEMS_DEL, {10010}),
    };
    for (const engine::CSendMsg& m : bad) {
        deliverLeft(m);
        EXPECT_EQ(goods().data, before) << app::msgName(m.GetType());
    }
    EXPECT_TRUE(heard.empty());
}
