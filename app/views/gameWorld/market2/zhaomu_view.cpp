/*
 * Runs the recruit tab as two states held in pick_: unset while the draw buttons show, a number
 * while a result shows. A draw sends its request and sets drawAwaited_; the cards arrive with the
 * refresh event in update, where showResult turns them up. confirm sends the pick and calls update
 * with no cards, where showDrawButtons turns them back. The turns are timed actions on the card
 * nodes that change cards_ as they run, so each switch of state stops a card's old actions before
 * it sets the card anew.
 */
#include "app/views/gameWorld/market2/zhaomu_view.h"

#include <utility>

#include "app/models/player/model_user.h"
#include "app/net/ShopRequests.h"
#include "app/public/VipConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "app/views/gameWorld/market2/MarketParts.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "zhaomu_view";
// The timed enabling of the draw buttons, on the tab's node.
constexpr int kEnableTag = 0x2a07;

void setTextOf(engine::Node* root, std::string_view name, const std::string& value) {
    base::setText(base::need(root, name, kOwner), value);
}

} // namespace

zhaomu_view::zhaomu_view(engine::Node* node) : node_(node) {
    wire();
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("zhaomuctrl", "refresh", [this](engine::EventCustom& e) { update(usedata(e)); }),
        mainpage::on("resumeconnect", "succes", [this](engine::EventCustom&) { afterReconnect(); }),
    }));
    // The listeners capture this tab, so they are removed when its node leaves the scene.
    listeners_.removeOnExit(node_);
    // Cards already drawn and not yet confirmed go straight to the result, so a reopened tab does
    // not offer a new draw over them.
    const Value pending = MAIN_PLAYER().drawcardManager.dataPayload();
    if (pending.isTable() && pending.size() > 0)
        update(Value::record({{"data", pending}}));
    else
        update(Value());
}

engine::Node* zhaomu_view::part(std::string_view name) const {
    return base::need(node_, name, kOwner);
}

void zhaomu_view::wire() {
    draw_ = base::bindButton(node_, "button_draw", kOwner, [this](engine::ui::Widget*) { drawOrdinary(); });
    multiple_ = base::bindButton(node_, "button_multiple", kOwner, [this](engine::ui::Widget*) { drawAdvanced(); });
    ok_ = base::bindButton(node_, "button_ok", kOwner, [this](engine::ui::Widget*) { confirm(); });
    for (int n = 1; n <= kCards; ++n) {
        // Cards count from 1 in node names, result entries and pick_, but from 0 in cards_: card 5
        // is cards_[4].
        Card& c = cards_[size_t(n - 1)];
        c.node = base::needChild(node_, "card_" + std::to_string(n), kOwner);
        // A card absent from the layout keeps its null pointers; showResult and showDrawButtons
        // pass over it.
        if (!c.node)
            continue;
        c.back = base::needChild(c.node, "image_back", kOwner);
        c.icon = base::needChild(c.node, "icon", kOwner);
        c.label = base::needChild(c.node, "text_name", kOwner);
        c.mark = base::needChild(c.node, "image_select", kOwner);
        if (auto* w = dynamic_cast<engine::ui::Widget*>(c.node)) {
            w->setTouchEnabled(true);
            w->addTouchEventListener([this, n](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
                if (t == engine::ui::Widget::TouchEventType::BEGAN)
                    pickCard(n);
            });
        }
    }
}

// The allowance comes from the VIP row and the used draws from the draw manager: 3 allowed and 1
// used leave 2.
int64_t zhaomu_view::freeDrawsLeft() {
    const int64_t level = MAIN_PLAYER().getBaseAttr().getVIPLv();
    const VipRow* row = GetVipCfg(int(level));
    if (!row) {
        engine::logWarn(market::kTag, "VIP level ", level, " has no row: no free draw");
        return 0;
    }
    return row->every_day.draw_num - MAIN_PLAYER().drawcardManager.drwaedCardTime;
}

bool zhaomu_view::affordable(int64_t price) const {
    return freeDrawsLeft() > 0 || MAIN_PLAYER().getBaseAttr().getYuanBao() >= price;
}

void zhaomu_view::drawOrdinary() {
    AudioManager::playButton();
    if (!affordable(DRAW_CARD_PRICE)) {
        UIManager::CreatePrompt_Bar("元宝不足");
        market::guideReaction("zhaomu_button_1_refused"); // the guide's hole leaves no way off
        return;
    }
    sendDrawBegin();
    // Stays set until a result is shown, which lets afterReconnect tell a lost draw from an idle
    // tab.
    drawAwaited_ = true;
    market::guideReaction("zhaomu_button_1");
}

void zhaomu_view::drawAdvanced() {
    AudioManager::playButton();
    if (!affordable(MULTIPLE_DRAW_CARD_PRICE)) {
        UIManager::CreatePrompt_Bar("元宝不足");
        return;
    }
    sendDrawMultiple();
    drawAwaited_ = true;
}

void zhaomu_view::confirm() {
    AudioManager::playButton();
    // Unset means no result is on show and 0 means no card is picked yet. Neither may go on, as 0
    // would index before the first card below.
    if (!pick_ || *pick_ == 0)
        return;
    const int picked = *pick_;
    sendDrawSelect(picked);
    // The turn back does not touch the marks, so the picked card's mark is hidden here. pickCard
    // leaves no other one showing.
    base::setVisible(cards_[size_t(picked - 1)].mark, false);
    // The cards turn back at once, without waiting for an answer to the pick.
    update(Value());
    market::guideReaction("zhaomu_choose_ok");
}

void zhaomu_view::pickCard(int n) {
    // Touches on the cards are ignored while the draw buttons show. The entries of the last result
    // are still held then, so the entry test below would not stop them.
    if (!pick_)
        return;
    Card& c = cards_[size_t(n - 1)];
    // The test is on the entry and not on faceUp, so a card can be picked while it is still
    // turning.
    if (!c.entry) {
        engine::logInfo(market::kTag, "card ", n, " has no result entry: it cannot be picked");
        return;
    }
    AudioManager::playButton();
    // Clearing every mark first lets the player change the pick: touching card 4 after card 2
    // moves the mark and leaves pick_ at 4.
    for (Card& other : cards_)
        base::setVisible(other.mark, false);
    base::setVisible(c.mark, true);
    pick_ = n;
    market::guideReaction("zhaomu_choose_pos_3");
}

void zhaomu_view::update(const Value& payload) {
    const Value cards = payload.isTable() ? payload.get("data") : Value();
    // An empty list is still a table and would show a result without cards, so the constructor and
    // afterReconnect test the size before they pass pending cards on.
    if (cards.isTable())
        showResult(cards);
    else
        showDrawButtons();
}

void zhaomu_view::afterReconnect() {
    // Read and cleared in one step, so a second reconnect does not report the same draw as lost
    // again.
    const bool awaited = std::exchange(drawAwaited_, false);
    const Value pending = MAIN_PLAYER().drawcardManager.dataPayload();
    if (pending.isTable() && pending.size() > 0) {
        // Cards wait at the server: shown unless the tab shows a result already (a pick kept).
        if (awaited || !pick_) {
            engine::logInfo(market::kTag, "after the reconnect ", pending.size(), " drawn cards wait: shown");
            update(Value::record({{"data", pending}}));
        }
        return;
    }
    if (!awaited)
        return;
    engine::logInfo(market::kTag, "the draw's answer was lost with the link and no cards wait: the draw was not made");
    market::guideReaction("zhaomu_button_1_lost");
}

// ---------------------------------------------------------------- the result

void zhaomu_view::showResult(const Value& cards) {
    drawAwaited_ = false;
    // From here pickCard accepts touches, while confirm still refuses until a card is picked.
    pick_ = 0;
    // A delayed enabling left over from showDrawButtons would otherwise switch the draw buttons on
    // during the result.
    node_->stopAllActionsByTag(kEnableTag);
    base::setVisible(draw_, false);
    base::setVisible(ok_, true);
    for (int n = 1; n <= kCards; ++n) {
        Card& c = cards_[size_t(n - 1)];
        const Value entry = cards.get(n);
        // Cleared first, so a card missing from this result does not keep the last one's entry and
        // become pickable.
        c.entry.reset();
        if (entry.isTable())
            c.entry = entry;
        else
            engine::logWarn(market::kTag, "the draw result has no card ", n, ": the card stays face down");
        if (!c.node)
            continue;
        // A result may arrive while the cards still turn. Each card is stopped, laid flat and
        // emptied, so turnUp starts from a known state; this also drops an enabling of the draw
        // buttons waiting at the end of a turn back.
        c.node->stopAllActions();
        c.node->setTurnY(0);
        base::setVisible(c.mark, false);
        base::setVisible(c.label, false);
        if (c.icon)
            c.icon->removeAllChildren();
        c.shown.reset();
        base::setVisible(c.back, true);
        c.faceUp = false;
        if (c.entry)
            turnUp(n);
    }
    writeCounters();
    base::setVisible(part("panel_price_1"), false);
    base::setVisible(multiple_, false);
    base::setVisible(part("panel_price_2"), false);
}

// The caller has checked that the card has a node and an entry. Card 3 waits 0.3 s, stands on edge
// at 0.4 s, where its face is swapped unseen, and lies flat at 0.5 s, when its name appears.
void zhaomu_view::turnUp(int n) {
    Card& c = cards_[size_t(n - 1)];
    const Value entry = *c.entry;
    const UIManager::DropKind kind(int(entry.get("type_").asInt(0)));
    const int id = int(entry.get("id").asInt(0));
    // The steps run after this call has returned, so they carry copies of the values and find the
    // card again by its number.
    auto face = [this, n, kind, id] {
        Card& turned = cards_[size_t(n - 1)];
        base::setVisible(turned.back, false);
        turned.shown = UIManager::CreateDropOutFrame(kind, id);
        bag::putIcon(turned.icon, turned.shown);
        // Set only at the edge: showDrawButtons reads it to choose between turning a card back and
        // settling it at once.
        turned.faceUp = true;
    };
    auto label = [this, n, kind, id, num = entry.get("num").asInt(0)] {
        Card& turned = cards_[size_t(n - 1)];
        base::setText(turned.label, UIManager::createDropName(kind, id).name + "x" + std::to_string(num));
        base::setVisible(turned.label, true);
    };
    c.node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStagger * n), engine::CardFlip::toEdge(kQuarterTurn),
         engine::CallFunc::create(face), engine::CardFlip::fromEdge(kQuarterTurn), engine::CallFunc::create(label)}));
}

// ---------------------------------------------------------------- the draw buttons

void zhaomu_view::showDrawButtons() {
    // Unsetting the pick also makes pickCard ignore touches from now on.
    pick_.reset();
    base::setVisible(draw_, true);
    base::setVisible(multiple_, true);
    base::setVisible(part("panel_price_2"), true);
    setTextOf(part("panel_price_2"), "text_price", std::to_string(MULTIPLE_DRAW_CARD_PRICE));
    base::setVisible(ok_, false);
    // Both draws go off first. One path turns them on again: the last card's turn back, or the
    // timer when no card is up.
    enableDraws(false);
    // Ends as the highest card that is face up. With cards 1 and 2 up and the rest still waiting,
    // it is 2: cards 3 to 5 settle at once, and the buttons come on when card 2 is back after 0.4
    // s.
    int last = 0;
    for (int n = 1; n <= kCards; ++n) {
        Card& c = cards_[size_t(n - 1)];
        if (c.node && c.faceUp)
            last = n;
        else if (c.node) // still on its way up: it stops face down
            settleFaceDown(c);
    }
    for (int n = 1; n <= last; ++n)
        if (cards_[size_t(n - 1)].faceUp)
            turnDown(n, n == last);
    if (last == 0) {
        auto later = engine::Sequence::create(
            {engine::DelayTime::create(kIdleEnable), engine::CallFunc::create([this] { enableDraws(true); })});
        // The tag lets showResult cancel the timer.
        later->setTag(kEnableTag);
        node_->runAction(later);
    }
    writeCounters();
    // The ordinary draw shows its price only when no free draw is left; the advanced draw's price
    // shows in either case.
    const bool paid = freeDrawsLeft() < 1;
    base::setVisible(part("panel_price_1"), paid);
    if (paid)
        setTextOf(part("panel_price_1"), "text_price", std::to_string(DRAW_CARD_PRICE));
}

// Reaches the same face-down look as turnDown without the motion. It is called only for a card
// with a node whose faceUp is already false, so the flag needs no change.
void zhaomu_view::settleFaceDown(Card& c) {
    c.node->stopAllActions();
    c.node->setTurnY(0);
    base::setVisible(c.label, false);
    base::setVisible(c.back, true);
    if (c.icon)
        c.icon->removeAllChildren();
    c.shown.reset();
}

void zhaomu_view::turnDown(int n, bool last) {
    Card& c = cards_[size_t(n - 1)];
    // A repeated call during the turn back starts the turn again from flat, instead of running two
    // turns on one node.
    c.node->stopAllActions();
    c.node->setTurnY(0);
    base::setVisible(c.label, false);
    // Runs while the card stands on edge, so the change from face to back is not seen.
    auto back = [this, n] {
        Card& turned = cards_[size_t(n - 1)];
        base::setVisible(turned.back, true);
        if (turned.icon)
            turned.icon->removeAllChildren();
        turned.shown.reset();
        turned.faceUp = false;
    };
    std::vector<engine::FiniteActionPtr> steps = {
        engine::DelayTime::create(kStagger * n), engine::CardFlip::toEdge(kQuarterTurn), engine::CallFunc::create(back),
        engine::CardFlip::fromEdge(kQuarterTurn)};
    // Card 5 finishes last, after 0.5 + 0.1 + 0.1 = 0.7 s. The enabling is part of this card's
    // sequence, so stopping the card's actions drops it too.
    if (last)
        steps.push_back(engine::CallFunc::create([this] { enableDraws(true); }));
    c.node->runAction(engine::Sequence::create(std::move(steps)));
}

void zhaomu_view::enableDraws(bool on) {
    for (engine::ui::Widget* w : {draw_, multiple_}) {
        if (!w)
            continue;
        w->setEnabled(on);
        w->setBright(on);
    }
}

void zhaomu_view::writeCounters() {
    const drawcardManager& draws = MAIN_PLAYER().drawcardManager;
    setTextOf(node_, "text_free", "今日剩余免费次数:" + std::to_string(freeDrawsLeft()));
    // The stored count is written one higher: 9 reads 10, and 0 reads 1.
    setTextOf(node_, "text_purple", "距离普通招募必出紫卡次数:" + std::to_string(draws.purpleCardTimes + 1));
}

// ---------------------------------------------------------------- the guide

void zhaomu_view::updateGuidePos() {
    // The three places match the reactions sent by drawOrdinary, pickCard and confirm, in that
    // order.
    bag::publishGuide("shop_zhaomu", draw_, {68, 26}, 140, 40);
    bag::publishGuide("shop_zhaomu_pos_3", card(3), {52, 0}, 780, 300);
    bag::publishGuide("shop_zhaomu_queding", ok_, {68, 23}, 152, 44);
}

} // namespace app
