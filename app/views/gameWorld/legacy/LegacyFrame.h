#pragma once
// The frame every older screen sits in: its layout's node sized to the visible area and placed at
// the visible centre − (640, 360), so the 1280 × 720 design sits centred; "shadow_layout" sized to
// the visible area; the screen's resource keys entered into ResConfig (their sheets loaded) at
// creation; `popupOut` and `popupBack` on "main_layout" with "shadow_layout"; after the pop-back
// the view is removed and lets go of its count on each key it releases: the last screen of the
// family out releases the key (`release_res`), so a screen stacked under another keeps its
// pictures when the upper one closes (a screen that goes without its close lets go as it is
// destroyed). The bus listeners it registers through `listen` are removed when its node leaves the
// scene ("exit"), however it goes.
//
// Every older screen has the family's tab bar: its taps come as ("<family>_ctrl",
// "clickSubTitleButtom") {sender = {index}}, heard through the row `tabTaps` gives, and
// `subtitleClicked` shows the tab of that index through the screen's own `showTab`; an event
// without a number index logs one line and changes nothing. A screen of one bar over one list
// builds on LegacyListFrame (LegacyListFrame.h).
//
//   class UI_Equip : public legacy::LegacyFrame { ... void showTab(int index) override; };
//   UI_Equip::UI_Equip() : LegacyFrame("UI_Equip", kEquipLayout, {{kEquipRes, equipSheet(), true}}) {
//       listen({tabTaps("equip_ctrl"), ...});
//   }
#include <functional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/ResHold.h"
#include "app/config/ResFrameConfig.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app::legacy {

// One resource key of a screen: the record entered into ResConfig, and whether the close releases
// it (a sheet other screens draw from stays).
struct LegacyResource {
    std::string key;
    ResRecord record;
    bool releaseOnClose = true;
};

// A sprite-sheet record of one base name in `folder`.
ResRecord sheetRecord(std::string folder, std::string baseName);

class LegacyFrame : public ViewBase {
public:
    LegacyFrame(std::string viewName, std::string layout, std::vector<LegacyResource> resources);
    std::string_view typeName() const override { return "LegacyFrame"; }

    // The pop-out on "main_layout" with "shadow_layout"; `done` runs when it has finished.
    void popOut(std::function<void()> done = {});
    // The pop-back, then the removal (with cleanup) and the release of the keys; once.
    void close();
    bool isClosing() const { return closing_; }
    // The keys the close releases.
    const std::vector<std::string>& releasedKeys() const { return release_; }

    engine::Node* mainLayout() const;
    engine::Node* shadowLayout() const;
    // A named node of the layout; null with one log line naming the screen.
    engine::Node* part(std::string_view name) const;

    // A tab tap: shows the tab of the payload's `sender.index`.
    void subtitleClicked(const Value& payload);

protected:
    // Registers the screen's bus listeners, removed on "exit".
    void listen(const std::vector<GlobalEventConfig>& rows);
    // The row that hears the tab bar's taps on the family's module.
    GlobalEventConfig tabTaps(std::string module);
    // Shows the tab of a 1-based index (one the bar may not have: the screen checks).
    virtual void showTab(int index) = 0;
    // The header "guide" and a content part of "shadow_image", direct children of "main_layout"
    // and of its "shadow_image"; null (logged, naming the screen) where the layout lacks them.
    engine::Node* header() const;
    engine::Node* content(std::string_view name) const;
    const std::string& owner() const { return getViewName(); }

private:
    void fit();
    void enter(const std::vector<LegacyResource>& resources);

    std::vector<std::string> release_;
    // One count on each released key: the last screen of a family out releases its sheet.
    std::vector<ResHold> holds_;
    bool closing_ = false;
    mainpage::OwnedListeners listeners_;
};

// The frame's placement: the visible centre − (640, 360).
engine::Vec2 legacyFrameOrigin();

} // namespace app::legacy
