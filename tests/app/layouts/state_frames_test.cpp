// What the placeholder pictures must tell the player. The pictures that stand for the states of one
// control look apart, as do the currencies' icons: a button's normal and pressed pictures, a check
// box with and without its tick, the chosen and the other tab frames, and the silver, yuanbao and
// token icons of every sheet. Two looks are apart when their pixels, sampled on a grid over each
// picture and laid over black, differ on average by more than a faint shading would. And a plate
// under a title, or the red dot, carries no name of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::ImageRef;
using engine::TextureResType;

constexpr int kGrid = 12;
// Mean of |dr| + |dg| + |db| over the grid: a change of one shade a channel is far below this.
constexpr double kApart = 30;

struct Rgb {
    int r = 0, g = 0, b = 0;
};
using Look = std::vector<Rgb>;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The picture sampled on the grid, each sample laid over `under` (black for none); empty when the
// picture is missing.
Look lookOf(const ImageRef& ref, const Look& under = {}) {
    const engine::ResolvedImage img = engine::resolveImage(ref);
    if (ref.empty() || !img.texture || img.texture->isPlaceholder())
        return {};
    Look out;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            const int x = int(img.rect.getMinX() + (float(i) + 0.5f) * img.rect.size.width / kGrid);
            const int y = int(img.rect.getMinY() + (float(j) + 0.5f) * img.rect.size.height / kGrid);
            const engine::Color4B c = img.texture->pixelAt(x, y);
            const Rgb base = under.empty() ? Rgb{} : under[size_t(j * kGrid + i)];
            auto over = [&](int src, int dst) { return (src * c.a + dst * (255 - c.a)) / 255; };
            out.push_back({over(c.r, base.r), over(c.g, base.g), over(c.b, base.b)});
        }
    return out;
}

double difference(const Look& a, const Look& b) {
    double sum = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        sum += std::abs(a[k].r - b[k].r) + std::abs(a[k].g - b[k].g) + std::abs(a[k].b - b[k].b);
    return a.empty() ? 0 : sum / double(a.size());
}

// How many grid samples of two looks differ clearly (a caption or number against another: the
// ground they stand on is the same, the strokes are not).
int samplesApart(const Look& a, const Look& b) {
    int n = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        n += std::abs(a[k].r - b[k].r) + std::abs(a[k].g - b[k].g) + std::abs(a[k].b - b[k].b) > 90;
    return n;
}

ImageRef frame(const std::string& name) {
    return {name, TextureResType::PLIST};
}

struct StatePair {
    std::string where;
    Look first, second;
};

void collect(engine::Node& n, const std::string& layout, std::vector<StatePair>& out) {
    const std::string where = layout + ": " + n.getName();
    if (auto* b = dynamic_cast<engine::ui::Button*>(&n);
        b && !b->getNormalImage().empty() && !b->getPressedImage().empty())
        out.push_back({where + " normal / pressed", lookOf(b->getNormalImage()), lookOf(b->getPressedImage())});
    if (auto* c = dynamic_cast<engine::ui::CheckBox*>(&n); c && !c->getCrossImage().empty()) {
        const Look box = lookOf(c->getBackGroundImage());
        out.push_back({where + " unticked / ticked", box, lookOf(c->getCrossImage(), box)});
    }
    for (const engine::NodePtr& child : n.Node::getChildren())
        collect(*child, layout, out);
}

class StateFrames : public testsupport::LayoutTest {
protected:
    // Every shipped sheet loaded, and the layouts' names.
    std::vector<std::string> loadSheetsAndListLayouts() {
        const fs::path res = fs::path(CLIENT_BUNDLE_DIR) / "res";
        std::vector<std::string> layouts;
        for (const auto& entry : fs::recursive_directory_iterator(res)) {
            if (entry.path().extension() != ".json")
                continue;
            const nlohmann::json doc = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
            if (!doc.is_object())
                continue;
            const std::string rel = fs::relative(entry.path(), res).string();
            if (doc.contains("frames"))
                EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rel)) << rel;
            else if (doc.contains("root") && rel.rfind("ui_", 0) == 0)
                layouts.push_back(rel.substr(0, rel.size() - 5));
        }
        return layouts;
    }
};

} // namespace

TEST_F(StateFrames, EveryStateOfAControlAndEveryCurrencyLooksApart) {
    const std::vector<std::string> layouts = loadSheetsAndListLayouts();
    ASSERT_GT(layouts.size(), 50u);
    std::vector<StatePair> pairs;
    for (const std::string& layout : layouts) {
        engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(layout);
        ASSERT_TRUE(file) << layout;
        collect(*file.root, layout, pairs);
    }
    // The states the screens set by code: the common tabs (bag, shop, welfare, missions, hero
    // collection, upgrade, picker, smelting, friends, mail, encounters) and the arena's tabs.
    pairs.push_back({"the common tab frames", lookOf(frame("ui_image/common/image/tab_0")),
                     lookOf(frame("ui_image/common/image/tab_1"))});
    pairs.push_back({"the arena's tab frames", lookOf(frame("ui_image/common/button/lab_normal")),
                     lookOf(frame("ui_image/common/button/lab_pressd"))});
    // Each currency's icons, the reward icons of the icon atlas among them.
    const std::vector<std::vector<ImageRef>> currencies = {
        {frame("bag_silver.png"), frame("shiji_yinliang.png"), frame("award_icon_gold.png")},
        {frame("bag_yuanbao.png"),
         frame("shiji_yuanbao.png"),
         frame("ui_image/ronglian/yuanbao.png"),
         {"ui_image/market2/yuanbao.png", TextureResType::LOCAL},
         frame("award_icon_yuanbao.png")},
        {frame("award_icon_shenjiang.png")}, // tokens
    };
    for (size_t a = 0; a < currencies.size(); ++a)
        for (size_t b = a + 1; b < currencies.size(); ++b)
            for (const ImageRef& x : currencies[a])
                for (const ImageRef& y : currencies[b])
                    pairs.push_back({x.name + " / " + y.name, lookOf(x), lookOf(y)});
    ASSERT_GT(pairs.size(), 20u);
    for (const StatePair& p : pairs) {
        SCOPED_TRACE(p.where);
        ASSERT_FALSE(p.first.empty() || p.second.empty()) << "a picture is missing";
        EXPECT_GT(difference(p.first, p.second), kApart) << "the two look alike";
    }
}

// The check itself: a picture against itself or a shade lighter is alike; a tick over its box, the
// dull against the bright tab, or silver against yuanbao is apart.
TEST_F(StateFrames, TheCheckTellsAShadeFromAnotherLook) {
    loadSheetsAndListLayouts();
    const Look slot = lookOf(frame("bag_slot.png"));
    ASSERT_FALSE(slot.empty());
    Look lighter = slot;
    for (Rgb& c : lighter)
        c = {c.r + 3, c.g + 3, c.b + 3};
    EXPECT_LE(difference(slot, slot), kApart);
    EXPECT_LE(difference(slot, lighter), kApart);
    EXPECT_GT(difference(slot, lookOf(frame("bag_tick.png"), slot)), kApart);
    EXPECT_GT(difference(lookOf(frame("ui_image/common/image/tab_0")), lookOf(frame("ui_image/common/image/tab_1"))),
              kApart);
    EXPECT_GT(difference(lookOf(frame("bag_silver.png")), lookOf(frame("bag_yuanbao.png"))), kApart);
}

// A plate that a layout gives a title, and the red dot, carry no name of their own: inside its edge
// each such picture is one flat colour, so only the title reads on it ("查看", not "b查看0").
TEST_F(StateFrames, TitledPlatesAndTheRedDotCarryNoNameOfTheirOwn) {
    const std::vector<std::string> layouts = loadSheetsAndListLayouts();
    std::vector<std::pair<std::string, ImageRef>> plates = {
        {"the red dot", {"ui_image/common/tip_red.png", TextureResType::LOCAL}}};
    std::function<void(engine::Node&, const std::string&)> walk = [&](engine::Node& n, const std::string& layout) {
        if (auto* b = dynamic_cast<engine::ui::Button*>(&n); b && !b->getTitleText().empty())
            for (const ImageRef& ref : {b->getNormalImage(), b->getPressedImage()})
                if (!ref.empty())
                    plates.push_back({layout + ": " + n.getName() + " " + ref.name, ref});
        for (const engine::NodePtr& child : n.Node::getChildren())
            walk(*child, layout);
    };
    for (const std::string& layout : layouts) {
        engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(layout);
        ASSERT_TRUE(file) << layout;
        walk(*file.root, layout);
    }
    ASSERT_GT(plates.size(), 10u);
    for (const auto& [where, ref] : plates) {
        SCOPED_TRACE(where);
        const Look look = lookOf(ref);
        ASSERT_FALSE(look.empty()) << "the plate is missing";
        // The grid's inner cells, clear of an edge up to a sixth of the picture wide.
        const Rgb middle = look[size_t(kGrid / 2 * kGrid + kGrid / 2)];
        int marked = 0;
        for (int j = 2; j < kGrid - 2; ++j)
            for (int i = 2; i < kGrid - 2; ++i) {
                const Rgb c = look[size_t(j * kGrid + i)];
                marked += std::abs(c.r - middle.r) + std::abs(c.g - middle.g) + std::abs(c.b - middle.b) > 30;
            }
        EXPECT_EQ(marked, 0) << "the plate carries a mark of its own under its title";
    }
}

// A button with neither picture nor title draws nothing of its own: one that holds a word stands on a
// plate, or the word reads as a label (the mail rows' actions, the settings' buttons, the battle's idle
// information, the level card's boss challenge).
TEST_F(StateFrames, EveryButtonThatHoldsAWordStandsOnAPlate) {
    const std::vector<std::string> layouts = loadSheetsAndListLayouts();
    std::function<bool(engine::Node&)> holdsWord = [&](engine::Node& n) {
        for (const engine::NodePtr& child : n.Node::getChildren()) {
            if (auto* t = dynamic_cast<engine::ui::Text*>(child.get()); t && !t->getString().empty())
                return true;
            if (holdsWord(*child))
                return true;
        }
        return false;
    };
    size_t worded = 0;
    std::function<void(engine::Node&, const std::string&)> walk = [&](engine::Node& n, const std::string& layout) {
        if (auto* b = dynamic_cast<engine::ui::Button*>(&n); b && b->getTitleText().empty() && holdsWord(n)) {
            ++worded;
            EXPECT_FALSE(lookOf(b->getNormalImage()).empty()) << layout << ": " << n.getName() << " has no plate";
        }
        for (const engine::NodePtr& child : n.Node::getChildren())
            walk(*child, layout);
    };
    for (const std::string& layout : layouts) {
        engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(layout);
        ASSERT_TRUE(file) << layout;
        walk(*file.root, layout);
    }
    EXPECT_GE(worded, 9u) << "the buttons that hold a word of their own";
}

// Pictures that stand for different things differ where their words stand: each tab of the older
// screens' tab bars (its caption, chosen or not), each peerage rank, each guild science; and each badge carries its
// word inside its edge (the exchange shop's discounts, the recharge rows' double).
TEST_F(StateFrames, EachTabRankAndScienceHasItsOwnPictureAndEachBadgeItsFigure) {
    loadSheetsAndListLayouts();
    struct Family {
        std::string prefix;
        std::vector<int> pictures;
    };
    const std::vector<Family> tabs = {
        {"ui_image/goods/goods_navigation_button_", {0, 1}},
        {"ui_image/equip/equip_navigation_button_", {0, 1, 2, 3, 4}},
        {"ui_image/friends/friends_navigation_button_", {0, 1}},
        {"ui_image/heros/buttons/heros_navigation_button_", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ui_image/huodong/huodong_navigation_button_", {0, 1, 2}},
        {"ui_image/mail/mail_navigation_button_", {0, 1, 2}},
        {"ui_image/market/market_navigation_button_", {1, 2, 3}},
        {"ui_image/mission/mission_navigation_button_", {1, 2, 3}},
    };
    std::vector<std::pair<std::string, std::vector<ImageRef>>> groups;
    for (const Family& f : tabs)
        for (const char* state : {"_0.png", "_1.png"}) {
            std::vector<ImageRef> refs;
            for (int n : f.pictures)
                refs.push_back(frame(f.prefix + std::to_string(n) + state));
            groups.emplace_back(f.prefix + "*" + state, refs);
        }
    std::vector<ImageRef> ranks, sciences;
    for (int n = 0; n < 52; ++n)
        ranks.push_back(frame("icon/juewei/jw" + std::to_string(n) + ".png"));
    for (int n = 1; n <= 12; ++n)
        sciences.push_back({"icon/guild_keji/keji_" + std::to_string(n) + ".png", TextureResType::LOCAL});
    groups.emplace_back("the peerage ranks", ranks);
    groups.emplace_back("the guild sciences", sciences);
    for (const auto& [what, refs] : groups) {
        SCOPED_TRACE(what);
        for (size_t a = 0; a < refs.size(); ++a) {
            const Look x = lookOf(refs[a]);
            ASSERT_FALSE(x.empty()) << refs[a].name << " is missing";
            for (size_t b = a + 1; b < refs.size(); ++b)
                EXPECT_GE(samplesApart(x, lookOf(refs[b])), 3) << refs[a].name << " / " << refs[b].name;
        }
    }
    const std::vector<ImageRef> badges = {frame("ui_image/ronglian/zhe_1.png"),
                                          frame("ui_image/ronglian/zhe_5.png"),
                                          frame("ui_image/ronglian/zhe_8.png"),
                                          {"ui_image/market2/double.png", TextureResType::LOCAL}};
    for (const ImageRef& badge : badges) {
        const Look look = lookOf(badge);
        ASSERT_FALSE(look.empty()) << badge.name;
        const Rgb ground = look[size_t(kGrid + 1)];
        int marked = 0;
        for (int j = 2; j < kGrid - 2; ++j)
            for (int i = 2; i < kGrid - 2; ++i) {
                const Rgb c = look[size_t(j * kGrid + i)];
                marked += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 90;
            }
        EXPECT_GE(marked, 4) << badge.name << " carries no figure";
    }
}
