// What the team tab shows, as the software renderer draws it: a level-4 role whose leader wears
// the four starting pieces opens the team screen from the main page; position 1 shows the
// leader's card frame and portrait, position 2 (closed below level 5) its lock, the weapon slot
// the worn piece's icon. Each picture is compared with its own pixels where it stands on screen.
#include "Team2Fixture.h"
#include "tests/app/road/PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ImageView.h"
#include "tests/app/team2/NodePath.h"

using namespace team2test;

namespace {

class Team2Picture : public Team2Road {
protected:
    // The role as a level-4 one whose leader wears the starting pieces, through the whole loading
    // scene (its icon atlases loaded) into the game world.
    bool enterAsPictured() {
        devserver::Role r = role();
        r.level = 4;
        for (size_t t = 0; t < 4; ++t) // the four starting pieces: nothing better waits, no red dot
            r.equipment.teams[0].positions[0].equips[t] = r.equipment.pieces.at(t).guid;
        useOwnAccount();
        if (!loginGame->accounts().setRole(user(), r))
            return false;
        recordScenes();
        if (!connectAndLoad())
            return false;
        if (!runUntil([] { return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) != nullptr; },
                      std::chrono::milliseconds(30000)))
            return false;
        app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
        advance(3.0); // the scene's fade
        return app::teamSystem2Instance() != nullptr;
    }
    // From here on every frame is drawn off screen.
    void drawFromNowOn() { drawing.start(); }
    void TearDown() override {
        drawing.stop();
        Team2Road::TearDown();
    }

    // The share of the points (fractions of the image's box) where the screen shows the image's
    // own opaque pixel there (one of the texels around it: the picture is scaled); points where
    // the image is not opaque all around do not count.
    double ownShare(const engine::FrameImage& f, const engine::Node* node, const std::vector<engine::Vec2>& at) const {
        const auto* view = dynamic_cast<const engine::ui::ImageView*>(node);
        if (!view || view->getImage().empty())
            return 0;
        const engine::ResolvedImage img = engine::resolveImage(view->getImage());
        if (!img.texture || img.texture->isPlaceholder())
            return 0;
        const engine::Size size = node->getContentSize();
        const float scale = engine::Director::getInstance()->getContentScale();
        int shown = 0, counted = 0;
        for (const engine::Vec2 p : at) {
            const int tx = int(img.rect.getMinX() + p.x * img.rect.size.width);
            const int ty = int(img.rect.getMinY() + (1 - p.y) * img.rect.size.height);
            const engine::Vec2 w = node->convertToWorldSpace({p.x * size.width, p.y * size.height});
            const engine::Color4B got = f.at(int(w.x * scale), int(float(f.height) - w.y * scale));
            bool opaque = true, same = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const engine::Color4B want = img.texture->pixelAt(tx + dx, ty + dy);
                    opaque = opaque && want.a == 255;
                    same = same || (std::abs(got.r - want.r) <= 6 && std::abs(got.g - want.g) <= 6 &&
                                    std::abs(got.b - want.b) <= 6);
                }
            counted += opaque;
            shown += opaque && same;
        }
        return counted ? double(shown) / counted : 0;
    }

    testsupport::OffscreenDrawing drawing;
};

engine::Node* under(engine::Node* parent, const std::string& path) {
    return nodeAtPath(parent, path, &engine::Node::findByName);
}

// A 7 x 7 grid over the middle part of a box, `margin` from each edge.
std::vector<engine::Vec2> grid(float margin) {
    std::vector<engine::Vec2> out;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j)
            out.push_back({margin + (1 - 2 * margin) * float(i) / 6, margin + (1 - 2 * margin) * float(j) / 6});
    return out;
}

// Points along the middle of each side of a frame, on its rim, clear of the corner marks.
std::vector<engine::Vec2> rim() {
    std::vector<engine::Vec2> out;
    for (float t : {0.35f, 0.45f, 0.55f, 0.65f})
        for (engine::Vec2 p :
             {engine::Vec2{0.05f, t}, engine::Vec2{0.95f, t}, engine::Vec2{t, 0.05f}, engine::Vec2{t, 0.95f}})
            out.push_back(p);
    return out;
}

} // namespace

TEST_F(Team2Picture, TheLeadersFrameTheLockAndTheWornPieceAreDrawnUncovered) {
    ASSERT_TRUE(enterAsPictured());
    drawFromNowOn();
    ASSERT_TRUE(engine::tapNodeByName("btn_duiwu"));
    ASSERT_TRUE(system()->isOpen());
    ASSERT_TRUE(runUntil([&] { return team().getLeaderPos().getHeroAttr().power.has_value(); }));
    advance(1.0); // the pop-out
    const auto& positions = tab()->possetting()->buttons();
    engine::Node* leader = positions.at(0)->getView();
    engine::Node* second = positions.at(1)->getView();
    app::controler_team2_equip_item_node* weapon = tab()->heroOperation()->equips()->slots().at(0).get();
    ASSERT_NE(weapon->getEquip(), nullptr) << "the leader wears the weapon";
    ASSERT_FALSE(positions.at(1)->isEnable());
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();

    struct Case {
        const char* what;
        engine::Node* node;
        std::vector<engine::Vec2> points; // where the picture is compared
    };
    const Case cases[] = {
        {"position 1: the leader's card frame", under(leader, "heroIcon/main_layout/bg"), rim()},
        {"position 1: the leader's portrait", under(leader, "heroIcon/main_layout/icon"), grid(0.15f)},
        {"position 2: the lock", under(second, "img_lock"), grid(0.1f)},
        {"the weapon slot: the piece's icon", under(weapon->getView(), "icon/main_layout/icon"), grid(0.15f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.node, nullptr);
        EXPECT_GE(ownShare(f, c.node, c.points), 0.9);
    }
    // The portrait is the leader's own, not the empty one a position shows before its hero.
    const auto* portrait = dynamic_cast<engine::ui::ImageView*>(under(leader, "heroIcon/main_layout/icon"));
    const auto* empty = dynamic_cast<engine::ui::ImageView*>(under(second, "heroIcon/main_layout/icon"));
    ASSERT_TRUE(portrait && empty);
    EXPECT_NE(portrait->getImage().name, empty->getImage().name);
}
