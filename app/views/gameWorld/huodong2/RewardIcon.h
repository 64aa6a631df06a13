#pragma once
// What the activity and mission screens share: a reward's icon centred in its holder and fitted
// to it, and whether another screen of a kind still stands beside one that leaves (the last one
// out releases the sheets they share).
#include <memory>

#include "app/views/base/IconHolder.h"
#include "engine/core/Node.h"

namespace app::huodong {

using base::putIcon;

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
