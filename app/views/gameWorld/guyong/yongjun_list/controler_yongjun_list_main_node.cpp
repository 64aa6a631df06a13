/*
 * Shows the hirelings page by page and sends the hire requests. A page reply is checked entry by
 * entry and copied into `entries_`, after which the pager is turned to that page and `drawPage`
 * builds the rows from a cloned template. Swipes, the refresh button and a successful hire only
 * send a request; the rows change when the reply comes. The row list and the panel around it
 * listen to the same reply, and the list is built first so that its listener is registered first.
 */
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"

#include <cmath>
#include <cstdio>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_player.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/controler_pageView.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_yongjun_hero_list";
constexpr const char* kPanelOwner = "controler_yongjun_list_main_node";
constexpr const char* kTag = "guyong";

// Rounds up, and an empty list still counts as one page. At ten a page, 10 entries give (10 + 9) /
// 10 = 1 page and 11 give 20 / 10 = 2. The cap keeps the conversion to int in range.
int pagesOf(int64_t total) {
    if (total <= 0)
        return 1;
    return int(std::min<int64_t>((total + HIRE_NUM_PER_GAGE - 1) / HIRE_NUM_PER_GAGE, INT32_MAX));
}

// The cut price can have a fraction, which is dropped: 999 less a tenth is 899.1 and shows as 899.
// The floor test in the row callback uses this whole number too.
int64_t shownPrice(const Value& e) {
    return int64_t(
        std::floor(guyongSystem::compute_BGY_CurPrice(e.get("price").asInt(0), e.get("reducePriceTime").asInt(0))));
}

// One row's countdown, ticked by the row's per-frame callback once a second.
struct RowTick {
    hire::Countdown countdown;
    // At 0 the first frame already counts as a new second, so a row gets its state text at once
    // and first shows one second less than the count from `Countdown::start`.
    int64_t lastSecond = 0;
};
} // namespace

// The getters used for drawing fall back to 0 or an empty text, so a missing field would otherwise
// appear as a real value. The hero template must exist as well, since the row's icon is drawn from
// its ID.
bool isHireRecord(const Value& r) {
    if (!r.isTable() || !r.get("playerID").isText() || !r.get("playerName").isText())
        return false;
    for (const char* f : {"playerLv", "vipLv", "power", "heroTempleateID", "gyTime", "perSecGetExp", "perSecGetGold",
                          "price", "coolTime", "reducePriceTime"})
        if (!r.get(f).isNumber())
            return false;
    return GetHeroTemplate(int(r.get("heroTempleateID").asInt(0))) != nullptr;
}

controler_yongjun_hero_list::controler_yongjun_hero_list(engine::Node* view) : view_(view) {
    if (!view_)
        return;
    if (engine::Node* templ = base::need(view_, "ListView_itemTempleate", kOwner)) {
        // The hire handler on the template's button, once: every row copy carries it.
        base::bindButton(templ, "btn_gy", kOwner, [this](engine::ui::Widget* b) { hireRow(b->getTag()); });
        // The clone is taken after the button is bound and serves as the source of all rows, so it
        // is made visible while the original in the layout is hidden.
        template_ = templ->clone();
        template_->setVisible(true);
        templ->setVisible(false);
    }
    if (auto* pv = base::needAs<engine::ui::PageView>(view_, "PageView_1", kOwner)) {
        pager_ = std::make_unique<controler_pageView>(
            std::static_pointer_cast<engine::ui::PageView>(pv->shared_from_this()));
        // Both callbacks are set before the first `turnToPage`. `ready_` is still false at that
        // point, so a draw caused by it leaves the page without rows.
        pager_->setPageUpdateCallBack([this](int dataPage, engine::Node* page) { drawPage(dataPage, page); });
        pager_->setScrollPageCallBack([this] { askCurrentPage(); });
        pager_->setMaxDataPageNum(1);
        pager_->turnToPage(1);
    }
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_HIRESYS_HIRELING_INFO),
                     [this](engine::EventCustom& e) { onPage(usedata(e)); }),
    }));
    listeners_.removeOnExit(view_);
}

controler_yongjun_hero_list::~controler_yongjun_hero_list() = default;

// Without a pager the current page counts as 1, so requests and the reply check still have a page
// number to work with.
int controler_yongjun_hero_list::getCurPageIdx() const {
    return pager_ ? pager_->getCurInDataPageIdx() : 1;
}

int controler_yongjun_hero_list::pageCount() const {
    return pager_ ? pager_->getMaxDataPageNum() : 1;
}

void controler_yongjun_hero_list::askCurrentPage() const {
    gameTcp().SendMessage(MSG_C2MS_HIRESYS_HIRELING_INFO, {int64_t(getCurPageIdx())});
}

// Replaces the stored page as a whole and has the pager draw it. Without a pager the entries are
// still stored and the result is still true.
bool controler_yongjun_hero_list::onPage(const Value& payload) {
    const int64_t page = payload.get("pageIdx").asInt(0);
    if (page != getCurPageIdx()) {
        // A reply that the page view has turned away from (or a bad page number): not drawn.
        engine::logInfo(kTag, "hireling page ", page, " came while page ", getCurPageIdx(), " is shown; not drawn");
        return false;
    }
    std::vector<Value> entries;
    const Value list = payload.get("listInfo");
    // The list is indexed from 1 and ends at the first missing index. Rejected entries are
    // skipped, so a position in `entries_` can be lower than the one in the reply: if entry 2 of 3
    // is bad, entry 3 becomes the second row.
    for (int64_t i = 1; list.isTable() && !list.get(i).isNone(); ++i) {
        const Value& e = list.get(i);
        if (!isHireRecord(e)) {
            engine::logWarn(kTag, "hireling entry ", i, " of page ", page,
                            " lacks a field or names an unknown hero template; not drawn");
            continue;
        }
        // Cloned because the entries are kept after the event that carries the payload is over.
        entries.push_back(e.clone());
    }
    // The entries and `ready_` must be set before `turnToPage` below, because `drawPage` reads
    // both.
    entries_ = std::move(entries);
    ready_ = true;
    if (pager_) {
        // The page count goes in before the turn, so that the pager knows the new range when it
        // moves.
        pager_->setMaxDataPageNum(pagesOf(payload.get("infoTotalNum").asInt(0)));
        pager_->turnToPage(int(page));
    }
    return true;
}

engine::Node* controler_yongjun_hero_list::listOf(engine::Node* page) const {
    return page ? page->findByName("ListView") : nullptr;
}

// Returns the rows of the first page widget that has some. This is enough because `drawPage`
// empties every page it is given and refills only the current one.
std::vector<engine::Node*> controler_yongjun_hero_list::rows() const {
    if (!pager_)
        return {};
    for (engine::Node* page : pager_->getView()->getPages())
        if (auto* list = dynamic_cast<engine::ui::ListView*>(listOf(page)); list && list->getItemCount() > 0)
            return list->getItems();
    return {};
}

void controler_yongjun_hero_list::drawPage(int dataPage, engine::Node* page) {
    auto* list = dynamic_cast<engine::ui::ListView*>(listOf(page));
    if (!list)
        return;
    // Clearing comes before the checks, so a page widget that now stands for another data page, or
    // has no data yet, does not keep its old rows.
    list->removeAllItems();
    list->setSwallowTouches(false); // the page view takes the swipe
    if (!ready_ || dataPage != getCurPageIdx() || !template_)
        return;
    const size_t n = std::min<size_t>(entries_.size(), HIRE_NUM_PER_GAGE);
    for (size_t i = 0; i < n; ++i) {
        const Value& e = entries_[i];
        engine::NodePtr row = template_->clone();
        // Tags count from 1 to match `hireRow`, which takes 1 off to index `entries_`. The first
        // row has tag 1 and reads entry 0.
        if (engine::Node* button = row->findByName("btn_gy"))
            button->setTag(int(i + 1));
        auto put = [&row](const char* name, const std::string& value) {
            base::setText(base::need(row.get(), name, kOwner), value);
        };
        put("pn_value", e.get("playerName").asText(""));
        if (engine::Node* holder = base::need(row.get(), "heroicon_layout", kOwner))
            HERO_ICON_HELPER::updateIcon(
                holder->findByNameAs<engine::ui::ImageView>("bg"), holder->findByNameAs<engine::ui::ImageView>("icon"),
                holder->findByNameAs<engine::ui::ImageView>("guide"), int(e.get("heroTempleateID").asInt(0)));
        put("als_lvValue", std::to_string(e.get("playerLv").asInt(0)));
        put("text_vipValue", std::to_string(e.get("vipLv").asInt(0)));
        put("text_powerValue", std::to_string(e.get("power").asInt(0)));
        // The per-second rate is shown per minute and rounded down only after the multiplication,
        // so 0.25 a second gives 15 and not 0.
        put("text_jyValue", std::to_string(int64_t(std::floor(e.get("perSecGetExp").asNumber(0) * 60))));
        put("text_ylValue", std::to_string(int64_t(std::floor(e.get("perSecGetGold").asNumber(0) * 60))));
        put("text_sj_Value", std::to_string(shownPrice(e)));
        // A cool time of 0 marks a player never hired. Such a row gets no update callback, so its
        // price stays as drawn until the next redraw.
        if (e.get("coolTime").asInt(0) == 0) {
            put("text_stateInfo", "没被雇佣");
        } else {
            // Shared, so that copies of the callback all work on one countdown.
            auto tick = std::make_shared<RowTick>();
            tick->countdown = hire::Countdown::start(e.get("coolTime").asInt(0), e.get("reducePriceTime").asInt(0),
                                                     guyongSystem::now());
            // A plain pointer is enough, as the callback is scheduled on the row itself; an owning
            // pointer held there would make the row keep itself alive.
            engine::Node* r = row.get();
            const Value record = e; // the row's own reference to its entry
            r->scheduleUpdate([r, tick, record](float) {
                using Phase = hire::Countdown::Phase;
                if (tick->countdown.phase == Phase::Lowest)
                    return;
                const int64_t second = engine::Director::getInstance()->getDeviceTime();
                // The callback runs every frame but goes on only when the device clock has reached
                // a new second.
                if (second < tick->lastSecond + 1)
                    return;
                tick->lastSecond = second;
                tick->countdown.tick();
                // Chosen after the tick, so a protection that has just run out shows the price-cut
                // caption in the same second.
                const char* caption = tick->countdown.phase == Phase::Protection ? "保护倒计时:" : "降价倒计时:";
                const int64_t price = shownPrice(record);
                base::setText(r->findByName("text_sj_Value"), std::to_string(price));
                // The floor wins over either phase: a row still under protection also shows the
                // lowest-price text when its price is there. Setting `Lowest` makes later frames
                // return at the top of the callback.
                if (price <= HIRE_BASE_PRICE) {
                    base::setText(r->findByName("text_stateInfo"), "已为最低身价");
                    tick->countdown.phase = Phase::Lowest;
                    return;
                }
                base::setText(r->findByName("text_stateInfo"), caption + hire::clockText(tick->countdown.count));
            });
        }
        list->pushBackCustomItem(row);
    }
}

// Looks up the entry at the moment of the tap, by the row's tag. The two refusals are decided here
// from the player's own attributes without asking the server. Otherwise only the player ID is
// sent, not the price, and the outcome comes back as the hire result that the panel listens for.
void controler_yongjun_hero_list::hireRow(int tag) {
    if (tag < 1 || size_t(tag) > entries_.size()) {
        engine::logWarn(kTag, "hire button of row ", tag, " without an entry; nothing sent");
        return;
    }
    const std::string id = entries_[size_t(tag - 1)].get("playerID").asText("");
    const model_playerBaseAttr& me = MAIN_PLAYER().getBaseAttr();
    if (id == me.getGUID()) {
        UIManager::CreateSamplePrompt("不能雇佣自己");
        return;
    }
    if (id == me.getGuYongID()) {
        UIManager::CreateSamplePrompt("你已经雇佣了该玩家");
        return;
    }
    gameTcp().SendMessage(MSG_C2MS_HIRESYS_HIRE, {id});
}

controler_yongjun_list_main_node::controler_yongjun_list_main_node(engine::Node* view) : view_(view) {
    if (!view_)
        return;
    // Must come before `listeners_.set` below: the list registers its own page listener while it
    // is being constructed, and the page text relies on being second.
    list_ = std::make_unique<controler_yongjun_hero_list>(base::need(view_, "heroList", kPanelOwner));
    base::bindButton(view_, "btn_shuaxin", kPanelOwner, [this](engine::ui::Widget*) {
        gameTcp().SendMessage(MSG_C2MS_HIRESYS_HIRELING_INFO, {int64_t(getCurPageIdx())});
    });
    base::bindButton(view_, "btn_close", kPanelOwner, [](engine::ui::Widget*) {
        if (guyongSystem* s = guyongSystem::getInstance())
            s->closeGuYongView();
    });
    listeners_.set(createGlobalEventListenerWithConfig({
        // Registered after the row list's: the page count is the one the rows just took.
        mainpage::on("net", std::to_string(MSG_MS2C_HIRESYS_HIRELING_INFO),
                     [this](engine::EventCustom& e) {
                         const Value& p = usedata(e);
                         const int64_t page = p.get("pageIdx").asInt(0);
                         // The same test as in `onPage`, so the page text changes only for a reply
                         // whose rows were accepted.
                         if (page != getCurPageIdx())
                             return;
                         // Large enough for the longest case: 20 characters for a 64-bit number,
                         // the slash, 10 digits for the page count and the closing null.
                         char text[48];
                         std::snprintf(text, sizeof text, "%lld/%d", (long long)page,
                                       pagesOf(p.get("infoTotalNum").asInt(0)));
                         base::setText(base::need(view_, "text_pageValue", kPanelOwner), text);
                     }),
        mainpage::on("net", std::to_string(MSG_MS2C_HIRESYS_HIRE_RESULT),
                     [this](engine::EventCustom& e) {
                         // Only a success asks for the page again, so that the rows show the state
                         // after the hire; other results change nothing here.
                         if (usedata(e).get("result").asInt(0) == eHS_BuySecced)
                             gameTcp().SendMessage(MSG_C2MS_HIRESYS_HIRELING_INFO, {int64_t(getCurPageIdx())});
                     }),
    }));
    listeners_.removeOnExit(view_);
}

controler_yongjun_list_main_node::~controler_yongjun_list_main_node() = default;

void controler_yongjun_list_main_node::setVisible(bool visible) {
    base::setVisible(view_, visible);
}

} // namespace app
