/*
 * Wraps a button's action in a touch-ended handler that owns it and plays the sound before running
 * it.
 */
#include "app/views/gameWorld/team2/Team2Widgets.h"

#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/ui/Text.h"

namespace app::team2 {

void onButton(engine::Node* widget, std::function<void()> fn) {
    base::onTouchEnded(widget, [fn = std::move(fn)](engine::ui::Widget*) {
        AudioManager::playButton();
        fn();
    });
}

} // namespace app::team2
