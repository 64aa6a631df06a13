#pragma once
// The shop's recruit tab (`zhaomu_view`): five face-down cards, the ordinary and the advanced
// draw, and the confirm of a picked card. A draw result turns the cards face up one after another
// (card i starts 0.1 i s after the result, a quarter turn of 0.1 s each way); the player picks one
// (at the moment a touch begins on it) and confirms, which sends the pick and turns the cards back.
// The draw buttons stay disabled until the last card is back (0.5 s when none was up), so that no
// draw goes out while the cards turn.
//
// The tab expects five cards; a card for which a shorter result has no entry stays face down,
// takes no pick and is logged. It never clears the draw manager's pending result: the server's
// next draw update does.
//
// A draw whose answer the link took (a stall or a cut) is not waited for past the reconnect: the
// role data asked again holds the cards the server drew and waiting, which the tab then shows;
// with none waiting the draw never happened, and the tab reports the draw lost to the guide, whose
// recruit step then points at the draw button again.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Widget;
}

namespace app {

class zhaomu_view {
public:
    static constexpr int kCards = 5;
    static constexpr double kStagger = 0.1, kQuarterTurn = 0.1, kIdleEnable = 0.5;

    explicit zhaomu_view(engine::Node* node);
    zhaomu_view(const zhaomu_view&) = delete;
    zhaomu_view& operator=(const zhaomu_view&) = delete;

    engine::Node* getResourceNode() const { return node_; }
    // A payload {data = list of cards} shows that result; none returns to the draw buttons.
    void update(const Value& payload);
    void updateGuidePos();
    // After a reconnect: the waiting cards of the role data shown, or a draw still awaited given up.
    void afterReconnect();

    // The ordinary and the advanced draw, the confirm, a touch beginning on card n (1 to 5).
    void drawOrdinary();
    void drawAdvanced();
    void confirm();
    void pickCard(int n);

    // None: the draw buttons are on show; 0: a result and no pick; 1 to 5: the picked card.
    std::optional<int> pick() const { return pick_; }
    bool faceUp(int n) const { return n >= 1 && n <= kCards && cards_[size_t(n - 1)].faceUp; }
    engine::Node* card(int n) const { return n >= 1 && n <= kCards ? cards_[size_t(n - 1)].node : nullptr; }
    engine::Node* part(std::string_view name) const;
    // Free ordinary draws left today (the VIP level's allowance less the draws used).
    static int64_t freeDrawsLeft();

private:
    struct Card {
        engine::Node* node = nullptr;
        engine::Node* back = nullptr;
        engine::Node* icon = nullptr;
        engine::Node* label = nullptr;
        engine::Node* mark = nullptr;
        std::shared_ptr<IconBase> shown;
        std::optional<Value> entry;
        bool faceUp = false;
    };
    void wire();
    void showResult(const Value& cards);
    void showDrawButtons();
    void turnUp(int n);
    void turnDown(int n, bool last);
    void settleFaceDown(Card& c);
    void enableDraws(bool on);
    void writeCounters();
    bool affordable(int64_t price) const;

    engine::Node* node_;
    std::array<Card, kCards> cards_;
    engine::ui::Widget* draw_ = nullptr;
    engine::ui::Widget* multiple_ = nullptr;
    engine::ui::Widget* ok_ = nullptr;
    std::optional<int> pick_;
    bool drawAwaited_ = false; // a draw sent, its cards not shown yet
    mainpage::OwnedListeners listeners_;
};

} // namespace app
