#pragma once
// The hero upgrade screen's frame (`UI_Wujiangup`): the portrait panel, the hero list on the left,
// the filter, recruit and exit buttons, and four tabs over six page panels (attribute, awakening,
// profession, skill upgrade, skill list, general information; only the attribute page shown at
// first). A tab or a page button only switches panels; the pages are redrawn by `updateInfo` on
// opening, on a pick ("wujiang_ctrl", "updatePanel") and on the hero manager's "skill", "zhiye"
// and "juexing". The screen holds its hero's GUID and looks it up at each redraw.
//
// The pages (wujiangup_pages.h) are redrawn in this order: skill upgrade (`updateskill`),
// awakening (`updatejuexing`), profession (`updatezhiye`), attributes, skill list. Their three
// buttons send MSG_C2MS_HERO_UPGRADE_SKILL, MSG_C2MS_SEND_HERO_EVOLUTION and
// MSG_C2MS_HERO_OCCU_UPGRADE with the hero's GUID; their material slots open the item dialog in
// preview (the fragment slot the atlas dialog).
//
// It records the goods sheet's key ("ui_image/goods/goods") in ResConfig and keeps the sheet at
// its close (the bag's and the item dialogs' icons draw from it). Exit and recruit close by the
// pop-back, then remove the screen.
#include <memory>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/wujiangup/wujiangup_listview.h"

namespace app {

class IconBase;

inline constexpr const char* kWujiangupGoodsRes = "ui_image/goods/goods";

class UI_Wujiangup : public ViewBase {
public:
    static constexpr const char* kPages[6] = {"ProjectNode_6", "ProjectNode_3", "ProjectNode_4",
                                              "ProjectNode_2", "ProjectNode_7", "ProjectNode_5"};

    UI_Wujiangup();
    std::string_view typeName() const override { return "UI_Wujiangup"; }

    // Shows that hero: the portrait, every page redrawn, its row highlighted.
    void updateTo(const std::string& guid);
    void updateButton(int tab);
    // 1 to 4 the tabs' pages, 5 the skill-list page; the other panels hidden, nothing redrawn.
    void updateDisplay(int page);
    // The redraw of every page for the current hero.
    void updateInfo();
    void popOut();
    void close();
    bool isClosing() const { return closing_; }

    const std::string& current() const { return guid_; }
    int shownPage() const { return shownPage_; }
    int selectedTab() const { return tab_; }
    wujiangup_listview* list() const { return list_.get(); }
    wujiang_panel* panel() const { return panel_.get(); }
    engine::Node* part(std::string_view name) const;
    const engine::Node* skillRowTemplate() const { return skillRow_.get(); }
    int redraws() const { return redraws_; }
    // The page's "Panel_1" (1 attribute, 2 awakening, 3 profession, 4 skill upgrade, 5 skill list).
    engine::Node* page(int index) const;

private:
    void fitToVisible();
    void listen();
    void wire();
    void wireTab(const char* name, int tab);
    // The page redraws of the later pages.
    void updateskill();
    void updatejuexing();
    void updatezhiye();
    void updateAttributes();
    void updateSkillList();
    void wirePages();
    void putSlotIcon(engine::Node* slot, std::shared_ptr<IconBase>& keep, const char* kind, int id);

    std::string guid_;
    int shownPage_ = 1;
    int tab_ = 1;
    int redraws_ = 0;
    bool closing_ = false;
    std::unique_ptr<wujiangup_listview> list_;
    std::unique_ptr<wujiang_panel> panel_;
    engine::NodePtr skillRow_;
    // The slots' icons and what a tap on each opens (0: nothing).
    std::shared_ptr<IconBase> bookIcon_, pieceIcon_, wakeItemIcon_, soulIcon_, occuItemIcon_;
    int book_ = 0, piece_ = 0, wakeItem_ = 0, occuItem_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
