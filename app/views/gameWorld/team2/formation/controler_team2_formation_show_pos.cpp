/*
 * Shows one grid cell and turns the touches on its bottom image into named events. The owner sets
 * the cell's battle position and then calls updateAllView, which looks up the hero and draws
 * either the hero or the row's label. That call also records in drawsHero_ what was drawn, and
 * restoreHeroIcon relies on it after a drag has hidden the icon. The touch points are read back
 * from the bottom image, not carried in the events.
 */
#include "app/views/gameWorld/team2/formation/controler_team2_formation_show_pos.h"

#include "app/models/player/model_hero.h"
#include "app/models/player/model_heroManager.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/tools/AudioManager.h"
#include "app/views/gameWorld/team2/formation/formation_common.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using base::need;
using base::needAs;

namespace {
constexpr const char* kOwner = "controler_team2_formation_show_pos_node";
} // namespace

controler_team2_formation_show_pos_node::controler_team2_formation_show_pos_node(engine::Node* node, int idx)
    : view_(node), idx_(idx) {
    bottom_ = needAs<engine::ui::Widget>(view_, "img_bottom", kOwner);
    name_ = needAs<engine::ui::Text>(view_, "text_name", kOwner);
    bg_ = needAs<engine::ui::ImageView>(view_, "bg", kOwner);
    icon_ = needAs<engine::ui::ImageView>(view_, "icon", kOwner);
    guide_ = needAs<engine::ui::ImageView>(view_, "guide", kOwner);
    if (bottom_) {
        bottom_->setTouchEnabled(true);
        // The widget keeps a pointer to this cell, so the cell has to stay at one address for as
        // long as touches can arrive.
        bottom_->addTouchEventListener(
            [this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) { touched(int(type)); });
    }
}

const char* controler_team2_formation_show_pos_node::rowName(int cell) {
    // Cells 1 to 3 are the front row, 4 to 6 the middle and the rest the back, so cell 4 gives
    // "中排" and cell 7 "后排". There is no range check: a number below 1 counts as front and one
    // above 9 as back.
    return cell <= 3 ? "前排" : cell <= 6 ? "中排" : "后排";
}

hero* controler_team2_formation_show_pos_node::getHero() const {
    return battlePos_ ? MAIN_PLAYER().getHeroManager().getHero(battlePos_->getHeroGUID()) : nullptr;
}

void controler_team2_formation_show_pos_node::updateAllView() {
    const hero* h = getHero();
    // A hero record with an invalid template id is treated like an empty cell, so updateIcon below
    // gets only ids that passed the check.
    drawsHero_ = h && h->isValidTempleateID();
    if (drawsHero_) {
        // The pictures are filled before they are shown, since the three images may still hold the
        // previous hero.
        HERO_ICON_HELPER::updateIcon(bg_, icon_, guide_, h->getTempleateID());
        showHeroIcon();
        setPosName(h->getName());
    } else {
        // Clears what an earlier hero left behind; the label alone marks the open place.
        hideHeroIcon();
        setPosName(rowName(idx_));
    }
}

// Flag and visibility change together, but they serve different readers: the flag stops touched
// and the grid's drop search, while containsPoint looks at neither.
void controler_team2_formation_show_pos_node::setEnable(bool enabled) {
    enabled_ = enabled;
    if (view_)
        view_->setVisible(enabled);
}

void controler_team2_formation_show_pos_node::showHeroIcon() {
    // The casts give the list a single element type; the loop then skips any image the layout did
    // not provide.
    for (engine::Node* n : {(engine::Node*)bg_, (engine::Node*)icon_, (engine::Node*)guide_})
        if (n)
            n->setVisible(true);
}

void controler_team2_formation_show_pos_node::hideHeroIcon() {
    for (engine::Node* n : {(engine::Node*)bg_, (engine::Node*)icon_, (engine::Node*)guide_})
        if (n)
            n->setVisible(false);
}

void controler_team2_formation_show_pos_node::restoreHeroIcon() {
    // Goes by the last updateAllView, not by the current battle position, so a position set since
    // then has no effect until the next redraw.
    if (drawsHero_)
        showHeroIcon();
}

bool controler_team2_formation_show_pos_node::containsPoint(engine::Vec2 worldPoint) const {
    if (!view_ || !bottom_)
        return false;
    // The box is in the parent's coordinates, so the world point is converted to the cell's space;
    // "img_bottom" has to be a direct child for the two to agree.
    return bottom_->getBoundingBox().containsPoint(view_->convertToNodeSpace(worldPoint));
}

// The three getters return points the widget stored for its latest touch. They change with the
// next touch, so they are meant to be read while its event is handled. Without the widget they
// give (0, 0).
engine::Vec2 controler_team2_formation_show_pos_node::getTouchBeginPos() const {
    return bottom_ ? bottom_->getTouchBeganPosition() : engine::Vec2{};
}
engine::Vec2 controler_team2_formation_show_pos_node::getTouchMovePos() const {
    return bottom_ ? bottom_->getTouchMovePosition() : engine::Vec2{};
}
engine::Vec2 controler_team2_formation_show_pos_node::getTouchEndPos() const {
    return bottom_ ? bottom_->getTouchEndPosition() : engine::Vec2{};
}

void controler_team2_formation_show_pos_node::setPosName(const std::string& text) {
    if (name_)
        name_->setString(text);
}

void controler_team2_formation_show_pos_node::touched(int phase) {
    // Stops every phase of a closed cell, so neither sound nor event comes from it.
    if (!enabled_)
        return;
    using T = engine::ui::Widget::TouchEventType;
    const char* event = nullptr;
    switch (T(phase)) {
    case T::BEGAN:
        event = "posTouchBegan";
        break;
    case T::MOVED:
        event = "posTouchMoved";
        break;
    case T::ENDED:
        // Only a lift inside the cell sounds; a drag that leaves the cell ends in CANCELED and
        // stays silent.
        AudioManager::playButton();
        event = "posTouchEnded";
        break;
    case T::CANCELED:
        event = "posTouchCanceled";
        break;
    }
    // An unknown phase leaves event null and is dropped here.
    if (event && listener_)
        listener_(this, event);
}

} // namespace app
