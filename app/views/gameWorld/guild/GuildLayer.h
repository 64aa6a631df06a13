#pragma once
// What every guild layer controller shares: built over a loaded layout's root node, it gives that
// node through getView() and reports to its owner through the one callback set with
// addEventListener (sender, event name, data). Its root and the backdrops "shadow_layout" and
// "popup_mask" take the visible screen's size; "button_exit" plays the click sound and reports
// "exit".
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/commonLib/Value.h"
#include "engine/core/Node.h"

namespace app {

// The guild screens' widget sheet: loaded when a guild layer is built and kept afterwards (the
// guild system's resource list is empty, so nothing releases it).
inline constexpr const char* kGuildWidgetSheet = "ui_image/guild/guild_widget.plist";

class GuildLayer {
public:
    using EventCallback = std::function<void(GuildLayer* sender, const std::string& event, const Value& data)>;
    GuildLayer(engine::NodePtr root, std::string owner);
    virtual ~GuildLayer() = default;
    GuildLayer(const GuildLayer&) = delete;
    GuildLayer& operator=(const GuildLayer&) = delete;

    engine::Node* getView() const { return root_.get(); }
    const engine::NodePtr& viewPtr() const { return root_; }
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    const std::string& owner() const { return owner_; }

protected:
    // Reports to the owner; the owner may drop this layer from inside its callback.
    void fire(const std::string& event, const Value& data = {});
    void bindExit(engine::Node* parent);

    engine::NodePtr root_;

private:
    std::string owner_;
    EventCallback callBack_;
};

// One part of a guild layer made on demand over a layout loaded for it: a tab's panel, made on its
// first selection and kept, or a popup, made when asked and removed by close(). A popup given a
// mask shows it while open.
template <class Part> class GuildPopupSlot {
public:
    Part* get() const { return part_.get(); }
    Part* operator->() const { return part_.get(); }
    explicit operator bool() const { return part_ != nullptr; }
    engine::Node* view() const { return part_ ? part_->getView() : nullptr; }

    // Makes the part over `view` (`args` follow the view into its constructor) and shows `mask`
    // (when not null) until close(). A null view, or a slot already filled, makes nothing: null.
    template <class... Args> Part* fill(engine::NodePtr view, engine::Node* mask, Args&&... args) {
        if (part_ || !view)
            return nullptr;
        part_ = std::make_unique<Part>(std::move(view), std::forward<Args>(args)...);
        mask_ = mask;
        if (mask_)
            mask_->setVisible(true);
        return part_.get();
    }

    // Takes the part's view off the scene, forgets the part and hides its mask; false when empty.
    // The part's own handler may be running: the engine keeps the pressed widget alive, and a part
    // reads nothing of itself after its report.
    bool close() {
        if (!part_)
            return false;
        if (engine::Node* v = part_->getView())
            v->removeFromParent();
        part_.reset();
        if (engine::Node* mask = std::exchange(mask_, nullptr))
            mask->setVisible(false);
        return true;
    }

private:
    std::unique_ptr<Part> part_;
    engine::Node* mask_ = nullptr;
};

// The root and its backdrops "shadow_layout" and "popup_mask" (where the layout has them) take the
// visible screen's size.
void fitGuildLayerToScreen(engine::Node* root);

} // namespace app
