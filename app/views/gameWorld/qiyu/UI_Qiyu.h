#pragma once
// The encounter screen (`UI_Qiyu`): the stored encounters on tab 1, the revenge targets on tab 2,
// the explore button, the encounter count and the selected team's power. Each open event builds a
// new screen on the main page scene's popup layer; the screen answers its four bus events by itself
// until its root leaves the scene. The revenge tab asks for the revenge list and switches only
// when the list's reply comes. Closing removes the screen at once.
#include <memory>
#include <optional>
#include <string_view>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/qiyu/qiyu_view.h"

namespace app {

inline constexpr const char* kQiyuLayout = "ui_instance/qiyu/qiyu_layer";

class UI_Qiyu : public ViewBase {
public:
    enum Tab { kEncounters = 1, kRevenge = 2 };

    static std::shared_ptr<UI_Qiyu> create() { return std::make_shared<UI_Qiyu>(); }
    UI_Qiyu();
    std::string_view typeName() const override { return "UI_Qiyu"; }

    // The pop-out with its shade; at its end the guide position, then the guide's reaction.
    void popOut();
    // Shows a tab (none: redraws the current one).
    void updateDisplay(std::optional<int> index = std::nullopt);
    void updateButton(int index);
    void openFuchou();
    void updateGuidePos();
    void close();

    int currentTab() const { return tab_; }
    qiyu_view* list() const { return view_.get(); }
    engine::Node* part(std::string_view name) const;

private:
    void listen();
    void wire();
    void fitToVisible();
    void refreshRevengeDot();

    int tab_ = kEncounters;
    std::unique_ptr<qiyu_view> view_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
