#pragma once
// The one way a screen puts an icon it makes into its layout's holder node: the holder emptied, the
// icon's node centred in it and scaled down to fit it (an icon never runs past its holder into the
// texts beside it), its touches off so that the row or cell under it takes them. A holder without a
// size (a bare anchor) takes the icon at its origin, as it is. A null icon leaves the holder empty.
#include <memory>

#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace app::base {

void putIcon(engine::Node* holder, const std::shared_ptr<IconBase>& icon);
// The older screens' way: the holder emptied and the icon's node put by its lower-left corner at `at`
// of the holder, as it is (the holder is an anchor there), its touches off.
void putIconAt(engine::Node* holder, const std::shared_ptr<IconBase>& icon, engine::Vec2 at);

} // namespace app::base
