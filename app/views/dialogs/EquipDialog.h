#pragma once
// The equipment dialog (`backpack_equip_dialog`, createEquipDialog): one piece of equipment and
// the four operations that raise it, each one request: strengthening, washing (with a lock per
// shown off-attribute row), the physical/magic attack swap and an artifact's rank-up. It changes
// nothing itself; the equipment update push rewrites the piece and ("backpack_ctrl",
// "updatePanel") redraws it in the current view, keeping the ticked locks.
//
// It holds the piece by GUID and draws the equipment manager's own record at each redraw, so a
// list reply or a smelt never leaves it on a freed record; a piece that is gone keeps the dialog
// as it was drawn (logged).
//
// Opened from a team (duiwu true) it shows a change and an unload button, which report
// "button_genghuanClicked" and "button_xiexiaClicked" to the owner's callback after the button
// sound and leave the closing to the owner (`close`, the pop-back); its exit closes it without a
// report.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class equipment;

class backpack_equip_dialog : public GameDialog {
public:
    using EventCallback = std::function<void(backpack_equip_dialog*, const std::string& event, const Value& data)>;
    enum class View { Main, Strengthen, Wash, Upgrade };
    static constexpr int kRows = 5;
    static constexpr int kTopStrengthenLevel = 9;

    backpack_equip_dialog();
    std::string_view typeName() const override { return "backpack_equip_dialog"; }

    // Holds the piece (by GUID) and draws it; keeps the view and the locks.
    void update(const equipment& piece);
    // Redraws the held piece from the manager's record.
    void refresh();
    // True shows the change and unload buttons; anything else hides them.
    void duiwu(const Value& flag);
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    void close() override;

    const std::string& guid() const { return guid_; }
    View view() const { return view_; }
    void showView(View v);
    // The ticked lock boxes, as row numbers 1 to 5 (hidden rows' boxes included).
    std::vector<int64_t> lockedRows() const;

private:
    void wire();
    void wireLocks();
    void report(const char* event);
    void drawPiece(const equipment& piece);
    void drawOffRows(engine::Node* panel, const equipment& piece, bool withLocks);
    void drawExtras(const equipment& piece);
    void drawStrengthen(const equipment& piece);
    void drawUpgrade(const equipment& piece);
    void drawWashPrices();
    void onOpened();
    void strengthen();
    void wash(int64_t mode);
    void upgrade();
    engine::Node* part(std::string_view name) const;

    std::string guid_;
    View view_ = View::Main;
    EventCallback callBack_;
    std::shared_ptr<IconBase> icon_, strengthenStone_, upgradeStone_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
