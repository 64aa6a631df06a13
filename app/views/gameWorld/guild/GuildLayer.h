#pragma once
// What every guild layer controller shares: built over a loaded layout's root node, it gives that
// node through getView() and reports to its owner through the one callback set with
// addEventListener (sender, event name, data). Its root and the backdrops "shadow_layout" and
// "popup_mask" take the visible screen's size; "button_exit" plays the click sound and reports
// "exit".
#include <functional>
#include <string>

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

// The root and its backdrops "shadow_layout" and "popup_mask" (where the layout has them) take the
// visible screen's size.
void fitGuildLayerToScreen(engine::Node* root);

} // namespace app
