/*
 * Turns an idle result record into lines of marked-up text and shows them in a popup, for offline
 * gains and for quick fights alike. onhookSummaryLines builds the text without touching any node;
 * UpdateShowData picks the title and pushes the lines into a list it creates on first use. While
 * the popup is open a flag in the guide manager's logicConfig is true, raised on entering and
 * lowered on exit or cleanup. The guide events carry the title, so the popup needs to be filled
 * before it enters the scene.
 */
#include "app/views/battlefield/UI_Onhook_offline.h"

#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/global_def.h"
#include "app/public/itemsCfg.h"
#include "app/tools/AudioManager.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/base/RichTextListView.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "onhooksummary";
constexpr const char* kLine = "[d=4][/]";
// Indexed by quality minus one, so quality 5 reads index 4.
const std::array<const char*, 5> kQualityNames = {"白色装备", "绿色装备", "蓝色装备", "紫色装备", "橙色装备"};

// "[color=r|g|b]" of a quality, or empty for one without a colour.
std::string colourTag(int64_t quality) {
    const ResIDRecord* q = ResIDConfig().getEquipQualityInfo(quality);
    // Only qualities 1 to 6 can yield a tag. The tag opens a colour that the caller closes with
    // [/].
    if (quality < 1 || quality > 6 || !q || !q->hasColor)
        return {};
    return "[color=" + std::to_string(q->color.r) + "|" + std::to_string(q->color.g) + "|" +
           std::to_string(q->color.b) + "]";
}

// A drop's template id as the tables key it; none for one outside their range.
std::optional<int> tableId(int64_t id) {
    // Ids are 64-bit in the record but int in the tables. An id such as 2147483648 would change
    // value in the cast and could match another row, so it is refused.
    if (id < 0 || id > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(id);
}

std::string clock(int64_t seconds) {
    const TIME_HELPER::ClockTime t = TIME_HELPER::secondToTime_1(seconds);
    char buf[64];
    // Each part is padded to two digits but never cut: 1, 2 and 5 give 01小时02分05秒, and 100 hours
    // print as 100. The casts make the arguments match %lld.
    std::snprintf(buf, sizeof buf, "%02lld小时%02lld分%02lld秒", (long long)t.hour, (long long)t.min, (long long)t.sec);
    return buf;
}

// Adds equipment up by quality, not by item, and writes one line per quality. Two drops of quality
// 3 with counts 4 and 2 and addcounts 3 and 2 give 6 dropped and 1 thrown away, so the line reads
// 蓝色装备 x 6个(丢弃1个).
void equipmentLines(const IdleResultRecord& data, std::vector<std::string>& out) {
    std::array<int64_t, 5> dropped{}, thrown{};
    for (const IdleDropData& d : data.dropGoods) {
        if (d.droptype != eDT_Equip)
            continue;
        const std::optional<int> id = tableId(d.dropid);
        const EquipRow* row = id ? GetEquipTemplate(*id) : nullptr;
        if (!row) {
            engine::logInfo(kTag, "equipment drop ", d.dropid, " has no equipment row: left out");
            continue;
        }
        // Guards the array index below, since both totals have exactly five places.
        if (row->quality < 1 || row->quality > 5) {
            engine::logWarn(kTag, "equipment drop ", d.dropid, " of quality ", row->quality,
                            " (outside 1 to 5): left out");
            continue;
        }
        const size_t q = size_t(row->quality - 1);
        dropped[q] = saturatingAdd(dropped[q], d.count);
        // What was dropped but not added counts as thrown away. The saturating helpers keep
        // extreme counts from overflowing.
        thrown[q] = saturatingAdd(thrown[q], saturatingSub(d.count, d.addcount));
    }
    // Best quality first; a quality with nothing dropped gets no line.
    for (int quality = 5; quality >= 1; --quality) {
        const size_t q = size_t(quality - 1);
        if (dropped[q] <= 0)
            continue;
        std::string line = std::string(kLine) + "掉落:" + colourTag(quality) + kQualityNames[q] + " x " +
                           std::to_string(dropped[q]) + "个";
        if (thrown[q] > 0)
            line += "(丢弃" + std::to_string(thrown[q]) + "个)";
        out.push_back(line + "\n[/]");
    }
}

void itemLines(const IdleResultRecord& data, std::vector<std::string>& out) {
    // Drops of one id are merged into a single total, and the map lists them by ascending id
    // whatever their order in the record.
    std::map<int64_t, int64_t> totals; // apart from the record, which stays as it came
    for (const IdleDropData& d : data.dropGoods) {
        if (d.droptype != eDT_Item)
            continue;
        const std::optional<int> id = tableId(d.dropid);
        if (!id || !GetItemCfg(*id)) {
            engine::logInfo(kTag, "item drop ", d.dropid, " has no item row: left out");
            continue;
        }
        totals[d.dropid] = saturatingAdd(totals[d.dropid], d.count);
    }
    for (const auto& [id, total] : totals) {
        // Used without a null test because the loop above lets in only ids that fit an int and
        // have a row.
        const ItemRow* row = GetItemCfg(int(id));
        const std::string colour = colourTag(row->quality);
        if (colour.empty()) {
            engine::logWarn(kTag, "item ", id, " of quality ", row->quality, " has no quality colour: left out");
            continue;
        }
        out.push_back(std::string(kLine) + "掉落:" + colour + row->name + " x " + std::to_string(total) + "个\n[/]");
    }
}
} // namespace

// The time and fight count come first, then experience and silver, card pieces, equipment and
// items. The first two lines are there even for a record without drops, where experience and
// silver read 0.
std::vector<std::string> onhookSummaryLines(const IdleResultRecord& data) {
    std::vector<std::string> out;
    out.push_back(std::string(kLine) + "战斗时间:[color=0|128|0]" + clock(data.offlinetime) +
                  "[/] 战斗次数:[color=0|128|0]" + std::to_string(data.runtime) + "次\n[/]");
    int64_t exp = 0, silver = 0, pieces = 0;
    for (const IdleDropData& d : data.dropGoods) {
        if (d.droptype == eDT_PlayerExp)
            exp = saturatingAdd(exp, d.count);
        else if (d.droptype == eDT_Gold)
            silver = saturatingAdd(silver, d.count);
        else if (d.droptype == eDT_CardPiece)
            pieces = saturatingAdd(pieces, d.count);
    }
    out.push_back(std::string(kLine) + "获得经验:[color=0|128|0]" + std::to_string(exp) +
                  "[/] 获得银两:[color=0|128|0]" + std::to_string(silver) + "\n[/]");
    if (pieces > 0)
        out.push_back(std::string(kLine) + "掉落:[color=12|108|255]副将碎片 x " + std::to_string(pieces) + "\n[/]");
    equipmentLines(data, out);
    itemLines(data, out);
    return out;
}

UI_Onhook_offline::UI_Onhook_offline() : OnhookPopupBase(kOnhookOfflineLayout) {
    title = needAs<engine::ui::Text>("title");
    infolist = need("infolist");
    exitButton = needAs<engine::ui::Button>("exit");
    registerEvent();
}

UI_Onhook_offline::~UI_Onhook_offline() = default;

void UI_Onhook_offline::registerEvent() {
    if (!exitButton)
        return;
    exitButton->setPressedActionEnabled(true);
    exitButton->addClickEventListener([this](engine::ui::Widget*) { onExitPressed(); });
}

void UI_Onhook_offline::UpdateShowData(int viewtype, const IdleResultRecord& data) {
    // 0 is the offline summary and any other value a quick fight. The text is kept apart from the
    // label because the guide events send it.
    titleText = viewtype == 0 ? kOfflineTitle : kQuickFightTitle;
    if (title)
        title->setString(titleText);
    if (!infolist)
        return;
    // The list is made once and emptied on later fills, so the popup can be filled again without a
    // second list on top.
    if (!list) {
        RichTextListParams params;
        params.width = 450;
        params.height = 360;
        list = richTextListView::create(params);
        list->setPosition(10, 20);
        infolist->addChild(list);
    }
    list->clear();
    for (const std::string& line : onhookSummaryLines(data))
        list->pushString(line);
    list->refreshView();
}

void UI_Onhook_offline::updateGuidePos() {
    if (!exitButton)
        return;
    // The button's origin is taken to world space first and 30 is added there: an origin at
    // 100,200 registers 130,230 with a size of 60 by 60.
    const engine::Vec2 o = exitButton->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos(kOfflineExitGuideKey, {o.x + 30, o.y + 30, 60, 60});
}

// Can run twice for one popup, on the exit press and again in cleanup; it only writes false, so
// the repeat changes nothing.
void UI_Onhook_offline::releaselogic() {
    NewbieGuideManager().logicConfig[kOfflineGuideFlag] = false;
}

void UI_Onhook_offline::onEnterTransitionDidFinish() {
    OnhookPopupBase::onEnterTransitionDidFinish();
    // Position and flag are both set before the event, so a guide step started by it finds them
    // ready.
    updateGuidePos();
    NewbieGuideManager().logicConfig[kOfflineGuideFlag] = true;
    dispatchGlobaleEvent("newbieguide", "reaction",
                         Value::list({Value("离线战斗信息"), Value("create"), Value(titleText)}));
}

void UI_Onhook_offline::cleanup() {
    // Covers popups that go away without the exit button, which would otherwise leave the flag
    // raised.
    releaselogic();
    OnhookPopupBase::cleanup();
}

void UI_Onhook_offline::onExitPressed() {
    AudioManager::playButton();
    // Lowered before the event, so handlers of the exit already see the popup as finished.
    releaselogic();
    // Handlers or closePopup may release the last owner, and titleText and this are still needed
    // until the end.
    auto keep = shared_from_this();
    dispatchGlobaleEvent("newbieguide", "reaction",
                         Value::list({Value("离线战斗信息"), Value("exit"), Value(titleText)}));
    closePopup();
}

} // namespace app
