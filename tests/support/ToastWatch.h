#pragma once
// Tells a toast shown after a point from the ones already there. A toast stays a second, so while a
// test waits for a reply an older toast may go as the new one comes: counting them misses it. The
// watch keeps the nodes it saw (so no new toast can take a gone one's address) and answers with the
// first toast on the layer that is not among them.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace testsupport {

class ToastWatch {
public:
    explicit ToastWatch(engine::Node* layer) : layer_(layer) {
        if (layer_)
            for (const engine::NodePtr& c : layer_->getChildren())
                if (c->getName() == "UI_Prompt_Bar")
                    before_.push_back(c);
    }
    // Whether a toast has come since the watch began and shows its text.
    bool shown() const { return label() != nullptr; }
    // The text of the first toast that came since, "<none>" while none shows one.
    std::string text() const {
        const engine::ui::Text* t = label();
        return t ? t->getString() : "<none>";
    }

private:
    engine::ui::Text* label() const {
        engine::Node* toast = fresh();
        return toast ? toast->findByNameAs<engine::ui::Text>("Text_1") : nullptr;
    }
    engine::Node* fresh() const {
        if (!layer_)
            return nullptr;
        for (const engine::NodePtr& c : layer_->getChildren())
            if (c->getName() == "UI_Prompt_Bar" && std::find(before_.begin(), before_.end(), c) == before_.end())
                return c.get();
        return nullptr;
    }

    engine::Node* layer_;
    std::vector<engine::NodePtr> before_;
};

} // namespace testsupport
