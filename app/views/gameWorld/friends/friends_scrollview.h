#pragma once
// The older friends screen's list (`friends_scrollview`), its two row kinds and its control strip.
// Mode 1 lists the friends pool, mode 2 the applicants (with the control strip), mode 3 the assist
// players met so far less the friends and the server's recommended players. Entries follow their
// pools' order; each entry's `guid` is its pool key. Rows go two to a line from the top.
//
// A tap on a row opens the live friend dialog (mode 1) or the invitation dialog (mode 2); a mode-3
// row and its invite button do nothing.
#include <memory>
#include <optional>
#include <vector>

#include "app/models/player/model_friendsManager.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {
class IconBase;
}

namespace app::legacy {

inline constexpr const char* kFriendsItemLayout = "ui_instance/friends/friends_item";
inline constexpr const char* kFriendsRecommendLayout = "ui_instance/friends/friends_recommend_item";
inline constexpr const char* kFriendsInviteNormal = "ui_image/friends/friends_button_invite_0.png";
inline constexpr const char* kFriendsInvitePressed = "ui_image/friends/friends_button_invite_1.png";
inline constexpr engine::Color3B kFriendsNameColour{200, 150, 50};
inline constexpr engine::Color3B kFriendsOffline{171, 40, 20};
inline constexpr engine::Color3B kFriendsOnline{38, 117, 0};

// The entries a mode shows, in the pools' order, each with `guid` set to its key.
std::vector<friends> friendsEntries(int mode);

class friends_row {
public:
    explicit friends_row(engine::NodePtr node);
    virtual ~friends_row() = default;
    friends_row(const friends_row&) = delete;
    friends_row& operator=(const friends_row&) = delete;
    engine::Node* getResourceNode() const { return node_.get(); }
    const friends& entry() const { return entry_; }

protected:
    engine::Node* part(std::string_view name) const;
    engine::NodePtr node_;
    friends entry_;
};

class friends_item : public friends_row {
public:
    explicit friends_item(engine::NodePtr node) : friends_row(std::move(node)) {}
    void update(const friends& f);

private:
    std::shared_ptr<IconBase> icon_;
};

class friends_recommend_item : public friends_row {
public:
    explicit friends_recommend_item(engine::NodePtr node);
    void update(const friends& f) { entry_ = f; }
};

class friends_scrollview {
public:
    static constexpr float kColumnStep = 445, kRowStep = 130;
    static constexpr double kLeastRows = 4.17;

    explicit friends_scrollview(engine::Node* node);
    ~friends_scrollview();
    friends_scrollview(const friends_scrollview&) = delete;
    friends_scrollview& operator=(const friends_scrollview&) = delete;

    // Shows `mode` (1 to 3) and jumps to the top; none: a model event, the current mode again in
    // place. The mode already shown changes nothing.
    void updateScrollview(std::optional<int> mode);
    // What a tap on row `index` (from 0) does in the current mode.
    void click(size_t index);
    // The control strip's two buttons.
    void invite();
    void allowAll();

    int mode() const { return mode_; }
    const std::vector<friends>& entries() const { return entries_; }
    size_t rowCount() const { return rows_.size(); }
    friends_row* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    engine::ui::ScrollView* scrollView() const { return scroll_; }
    engine::Node* ctrlNode() const { return ctrl_; }
    // Where entry i (from 1) of n sits, and the list's inner height in a mode.
    static engine::Vec2 placeOf(size_t i, size_t n);
    static float contentHeight(size_t n, int mode);
    int redraws() const { return redraws_; }

private:
    void rebuild();

    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Node* ctrl_ = nullptr;
    engine::NodePtr itemTemplate_, recommendTemplate_;
    int mode_ = 0;
    std::vector<friends> entries_;
    std::vector<std::unique_ptr<friends_row>> rows_;
    int redraws_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app::legacy
