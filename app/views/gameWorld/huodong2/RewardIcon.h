#pragma once
// What the activity and mission screens share: a reward's icon centred in its holder and fitted
// to it, and whether another screen of a kind still stands beside one that leaves (the last one
// out releases the sheets they share).
#include <memory>

#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace app::huodong {

// Empties the holder and puts the icon's node at the holder's centre, scaled down to fit it, its
// touches off so that the row or cell under it takes them; a null icon leaves the holder empty.
void putIcon(engine::Node* holder, const std::shared_ptr<IconBase>& icon);

// True when `self`'s parent holds another running node of type T.
template <typename T> bool anotherRunning(const engine::Node* self) {
    const engine::Node* parent = self ? self->getParent() : nullptr;
    if (!parent)
        return false;
    for (const auto& child : parent->getChildren())
        if (child.get() != self && dynamic_cast<const T*>(child.get()) && child->isRunning())
            return true;
    return false;
}

} // namespace app::huodong
