#pragma once
// The friends screen (`UI_Friends`): the friends, the recommended players and the applications on
// three tabs, eight a page; the friend counter; add by name; ten more places for 100 yuanbao.
// A refresh shows its own list whatever tab is highlighted; "hide" and "unhide" (a spar) make the
// whole screen invisible and visible again. Its sheet is entered in ResConfig when it is made, and
// each screen holds a count on it: the last screen out releases it, so one stacked under another
// keeps its pictures.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/ResHold.h"
#include "app/models/player/model_friendsManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/friends2/friends_item.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kFriendsLayout = "ui_instance/friends2/friends_layer";
inline constexpr const char* kFriendsPageLayout = "ui_instance/friends2/friends_view";
inline constexpr const char* kFriendsRes = "ui_image/friends2/friends";

class UI_Friends : public ViewBase {
public:
    static std::shared_ptr<UI_Friends> create();
    UI_Friends();
    std::string_view typeName() const override { return "UI_Friends"; }

    void popOut();
    void close();
    void updateButton(int index);
    void updateDisplay(int index);
    void updatePage(int page = 1);
    void updateCaps();
    void hide();
    void unhide();

    int mode() const { return mode_; }
    int highlighted() const { return highlighted_; }
    int pageCount() const { return pageCount_; }
    const std::vector<friends>& displayList() const { return list_; }
    friends_page* page(int p) const;
    engine::Node* part(std::string_view name) const;
    engine::Node* frameGuide() const;
    // Sends the name field's text as typed; opens the expansion prompt.
    void invite();
    void expand();

private:
    void fitToVisible();
    void listen();
    void wire();
    void drawTabTip();
    void buildPage(int p);

    int mode_ = 1, highlighted_ = 1, pageCount_ = 1;
    bool closing_ = false;
    std::vector<friends> list_;
    std::map<int, std::unique_ptr<friends_page>> pages_;
    engine::NodePtr pageTemplate_;
    mainpage::OwnedListeners listeners_;
    ResHold sheet_{kFriendsRes};
};

} // namespace app
