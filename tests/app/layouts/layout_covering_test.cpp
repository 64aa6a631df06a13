// No shipped layout hides a bound picture or text under something drawn after it: at the middle of
// every image and text the code looks up by name, nothing drawn later (and shown as the layout
// loads) paints an opaque pixel (a frame open in the middle is tried on its rim). A node is bound when its name, or its
// name without a trailing number ("pos" of "pos3"), is a name literal of the client's sources: the code looks nodes up
// by such literals. What a later node paints there comes from its kind and its own pixels: a
// panel's colour or picture, an image, a check box's background, a button's picture or, with a
// title only, its plate; a button with neither is a touch area and paints nothing; text is
// never a cover. A missing picture counts as opaque (the renderer draws a box in its place).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "engine/core/Renderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> nameLiteralsOfTheSources() {
    std::set<std::string> names;
    const std::regex literal(R"re("([A-Za-z_][A-Za-z0-9_]*)")re");
    for (const auto& e : fs::recursive_directory_iterator(CLIENT_APP_SOURCES)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        const std::string text = readFile(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

bool isBound(const std::string& name, const std::set<std::string>& literals) {
    if (name.empty())
        return false;
    if (literals.count(name))
        return true;
    const size_t digits = name.find_last_not_of("0123456789");
    return digits != std::string::npos && digits + 1 < name.size() && literals.count(name.substr(0, digits + 1));
}

// Every node in drawing order with its world transform.
class DrawOrder : public engine::Renderer {
public:
    struct Drawn {
        const Node* node;
        engine::AffineTransform toWorld;
    };
    void drawNode(const Node& node, const engine::AffineTransform& toWorld) override {
        drawn.push_back({&node, toWorld});
    }
    std::vector<Drawn> drawn;
};

// Whether the picture is opaque at (u, v), fractions of its box from the lower left.
bool opaqueAt(const engine::ImageRef& ref, float u, float v) {
    if (ref.empty())
        return false;
    const engine::ResolvedImage img = engine::resolveImage(ref);
    if (!img.texture)
        return false;
    if (img.texture->isPlaceholder())
        return true;
    const int x = int(img.rect.getMinX() + u * img.rect.size.width);
    const int y = int(img.rect.getMinY() + (1 - v) * img.rect.size.height);
    const int w = img.texture->getPixelsWide(), h = img.texture->getPixelsHigh();
    return img.texture->pixelAt(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)).a >= 128;
}

// Whether the node paints an opaque pixel at (u, v) of its box.
bool paintsOpaque(const Node& n, float u, float v) {
    if (n.getDisplayedOpacity() < 128)
        return false;
    if (auto* b = dynamic_cast<const engine::ui::Button*>(&n)) {
        if (!b->getDisplayedImage().empty())
            return opaqueAt(b->getDisplayedImage(), u, v);
        return !b->getTitleText().empty();
    }
    if (auto* p = dynamic_cast<const engine::ui::Layout*>(&n)) {
        const bool colour = p->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::NONE &&
                            p->getBackGroundColorOpacity() >= 128;
        return colour || opaqueAt(p->getBackGroundImage(), u, v);
    }
    if (auto* i = dynamic_cast<const engine::ui::ImageView*>(&n))
        return opaqueAt(i->getImage(), u, v);
    if (auto* c = dynamic_cast<const engine::ui::CheckBox*>(&n)) {
        if (c->getBackGroundImage().empty())
            return true; // drawn as a filled box
        return opaqueAt(c->getBackGroundImage(), u, v) || (c->isSelected() && opaqueAt(c->getCrossImage(), u, v));
    }
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n))
        return opaqueAt(s->getImage(), u, v);
    return false;
}

// Where the content shows itself, as fractions of its box: the middle, or for a picture open in the
// middle (a frame) a point of its rim; none for a picture transparent at both.
std::optional<engine::Vec2> ownPoint(const Node& n) {
    const auto* image = dynamic_cast<const engine::ui::ImageView*>(&n);
    if (!image || image->getImage().empty())
        return engine::Vec2{0.5f, 0.5f};
    for (engine::Vec2 p : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.03f, 0.5f}})
        if (opaqueAt(image->getImage(), p.x, p.y))
            return p;
    return std::nullopt;
}

bool isContent(const Node& n) {
    return dynamic_cast<const engine::ui::ImageView*>(&n) || dynamic_cast<const engine::ui::Text*>(&n);
}

bool isWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->getParent())
        if (n == ancestor)
            return true;
    return false;
}

std::string pathOf(const Node* n) {
    std::string path;
    for (; n; n = n->getParent())
        path = (n->getName().empty() ? std::string("?") : n->getName()) + (path.empty() ? "" : "/" + path);
    return path;
}

// Every node of the tree, its children as the node holds them (a scroll view's inner container too).
void collect(Node& n, std::vector<Node*>& out) {
    out.push_back(&n);
    for (const engine::NodePtr& c : n.Node::getChildren())
        collect(*c, out);
}

// Shown as the layout loads: the node and every ancestor visible.
bool shownAtLoad(const Node* n, const std::map<const Node*, bool>& visible) {
    for (; n; n = n->getParent())
        if (!visible.at(n))
            return false;
    return true;
}

// The bound content of one layout that something drawn later covers, as "content <- cover".
std::vector<std::string> coveredIn(const std::string& layout, const std::set<std::string>& literals) {
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(layout);
    if (!file)
        return {"the layout does not load"};
    std::vector<Node*> nodes;
    collect(*file.root, nodes);
    // Drawn with every node shown, for the order of all of them; a cover must be shown at load.
    std::map<const Node*, bool> visible;
    for (Node* n : nodes) {
        visible[n] = n->isVisible();
        n->setVisible(true);
    }
    DrawOrder order;
    file.root->visit(order, engine::AffineTransform::identity());
    std::vector<std::string> covered;
    for (size_t i = 0; i < order.drawn.size(); ++i) {
        const Node* content = order.drawn[i].node;
        if (!isContent(*content) || !isBound(content->getName(), literals))
            continue;
        const engine::Size s = content->getContentSize();
        const std::optional<engine::Vec2> own = ownPoint(*content);
        if (!own)
            continue; // nothing of its own shows
        const engine::Vec2 middle = order.drawn[i].toWorld.apply({own->x * s.width, own->y * s.height});
        for (size_t j = i + 1; j < order.drawn.size(); ++j) {
            const Node* cover = order.drawn[j].node;
            if (isWithin(cover, content) || !shownAtLoad(cover, visible))
                continue;
            const engine::Size box = cover->getContentSize();
            const engine::Vec2 local = order.drawn[j].toWorld.inverse().apply(middle);
            if (box.width <= 0 || box.height <= 0 || local.x < 0 || local.y < 0 || local.x > box.width ||
                local.y > box.height)
                continue;
            if (paintsOpaque(*cover, local.x / box.width, local.y / box.height)) {
                covered.push_back(pathOf(content) + " <- " + pathOf(cover));
                break;
            }
        }
    }
    return covered;
}

class LayoutCovering : public testsupport::LayoutTest {};

} // namespace

TEST_F(LayoutCovering, NothingDrawnLaterHidesABoundPictureOrText) {
    const std::set<std::string> literals = nameLiteralsOfTheSources();
    ASSERT_TRUE(literals.count("img_lock") && literals.count("btn_duiwu")) << "the sources were not read";
    const fs::path res = fs::path(CLIENT_BUNDLE_DIR) / "res";
    std::vector<std::string> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (entry.path().extension() != ".json")
            continue;
        const nlohmann::json doc = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
        if (!doc.is_object())
            continue;
        const std::string rel = fs::relative(entry.path(), res).string();
        if (doc.contains("frames")) // a sprite sheet: its frames are what the layouts name
            EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rel)) << rel;
        else if (doc.contains("root") && rel.rfind("ui_", 0) == 0)
            layouts.push_back(rel.substr(0, rel.size() - 5));
    }
    ASSERT_GT(layouts.size(), 50u);
    for (const std::string& layout : layouts)
        for (const std::string& covered : coveredIn(layout, literals))
            ADD_FAILURE() << layout << ": " << covered;
}

// The check itself: a plate, a flat box, a check box or an opaque panel over an image hides it; a
// bare touch button, a faint panel, a frame open in the middle, a hidden mark, a box beside it and
// the image's own children do not.
TEST_F(LayoutCovering, TheCheckTellsACoverFromAnOverlay) {
    const std::set<std::string> literals = {"icon", "btn"};
    struct Case {
        const char* what;
        std::string over; // JSON of the node drawn after the image, or empty
        bool covered;
        std::string child = {}; // JSON of a child of the image, or empty
    };
    const std::string image = R"({"type": "ImageView", "name": "icon", "position": [50, 50], "size": [80, 80],
        "image": "ui_image/common/missing_for_the_check.png")";
    const Case cases[] = {
        {"alone", "", false},
        {"its own child", "", false,
         R"({"type": "ImageView", "name": "mark", "position": [40, 40], "size": [80, 80], "image": "x.png"})"},
        {"frame open in the middle", R"({"type": "ImageView", "name": "mark", "position": [50, 50],
            "size": [100, 100], "image": {"frame": "icon/heros/cardframe_gray_small.png"}})",
         false},
        {"the same frame's flat background", R"({"type": "ImageView", "name": "mark", "position": [50, 50],
            "size": [100, 100], "image": {"frame": "team_pos_bg.png"}})",
         true},
        {"bare touch button", R"({"type": "Button", "name": "btn", "position": [50, 50], "size": [100, 100]})", false},
        {"titled button", R"({"type": "Button", "name": "btn", "position": [50, 50], "size": [100, 100],
            "title": "X"})",
         true},
        {"opaque panel", R"({"type": "Panel", "name": "p", "size": [100, 100], "bgColorType": "solid",
            "bgColor": "#000000", "bgOpacity": 200})",
         true},
        {"faint panel", R"({"type": "Panel", "name": "p", "size": [100, 100], "bgColorType": "solid",
            "bgColor": "#000000", "bgOpacity": 60})",
         false},
        {"hidden box", R"({"type": "ImageView", "name": "mark", "position": [50, 50], "size": [100, 100],
            "image": "missing_mark.png", "visible": false})",
         false},
        {"box beside it", R"({"type": "ImageView", "name": "mark", "position": [200, 50], "size": [100, 100],
            "image": "missing_mark.png"})",
         false},
        {"check box", R"({"type": "CheckBox", "name": "checkBox", "position": [50, 50], "size": [100, 100]})", true},
    };
    const std::string dir = tmp.path() + "/res/ui_check/";
    fs::create_directories(dir);
    engine::FileUtils::getInstance()->setSearchPaths({tmp.path() + "/res/", "res/"});
    for (const char* sheet : {"icon/heros.json", "ui_image/team/widget/team_widget.json"})
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "case" + std::to_string(k++);
        std::ofstream(dir + name + ".json")
            << R"({"root": {"type": "Node", "name": "root", "size": [300, 300], "children": [)" << image
            << (c.child.empty() ? "" : R"(, "children": [)" + c.child + "]") << (c.over.empty() ? "}" : "}, " + c.over)
            << "]}}";
        EXPECT_EQ(coveredIn("ui_check/" + name, literals).size(), c.covered ? 1u : 0u);
    }
}
