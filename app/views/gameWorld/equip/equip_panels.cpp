/*
 * Shows one held piece of equipment, found by GUID, in an info, a strengthen or a wash panel, and
 * applies the gains the server reports for it. update looks the piece up, remembers its GUID in
 * guid_ and fills the texts; the buttons and event handlers then work on that guid_, so they do
 * nothing useful before a successful update. A tap goes through send to a request, and the reply
 * comes back as a manager event whose handler writes the gain into the equipment manager. applied
 * then reads the piece afresh and tells the rest of the screen.
 */
#include "app/views/gameWorld/equip/equip_panels.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/net/LegacyEquipRequests.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/equip/equip_common.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "engine/base/Log.h"

namespace app {

using equipui::equips;

namespace {
constexpr engine::Vec2 kIconAt{112, 111};

// A whole number of an event's payload; anything else counts 0.
int64_t wholeOf(const Value& v) {
    return v.isNumber() ? v.asInt() : 0;
}
} // namespace

equip_panel::equip_panel(std::string viewName, std::string layout) : ViewBase(std::move(viewName), std::move(layout)) {
    // Set up once for all panels, before a derived constructor hands listeners_ its event rows;
    // the info panel never adds any.
    listeners_.removeOnExit(this);
}

engine::Node* equip_panel::mainNode() const {
    return base::need(getResourceNode(), "main_node", getViewName());
}

// Looks below "main_node", and gives null when that is missing. Callers pass the result straight
// on to base::setText, null included.
engine::Node* equip_panel::node(std::string_view name) const {
    engine::Node* body = mainNode();
    return body ? base::needChild(body, name, getViewName()) : nullptr;
}

void equip_panel::fillHeader(const equipment& e) {
    base::setText(node("name"), e.getName());
    // The picture goes on the "bg" child inside "icon_node", not on "icon_node" itself, so the
    // lookup takes two steps.
    engine::Node* icon = node("icon_node");
    equipui::putEquipIcon(icon ? base::needChild(icon, "bg", getViewName()) : nullptr, e.id, kIconAt);
}

// ---------------------------------------------------------------- info

equip_info_view::equip_info_view() : equip_panel("equip_info_view", kEquipInfoLayout) {}

void equip_info_view::update(const std::string& guid) {
    const equipment* e = equipui::held(guid);
    // Leaves before guid_ is assigned, so an unknown GUID changes neither the texts nor the piece
    // the panel stands for.
    if (!e)
        return;
    guid_ = guid;
    fillHeader(*e);
    base::setText(node("descrip"), e->row().explain);
    const std::string owner = getViewName();
    engine::Node* attrs = node("attr_node");
    engine::Node* main = attrs ? base::needChild(attrs, "main_attr", owner) : nullptr;
    engine::Node* off = attrs ? base::needChild(attrs, "off_attr", owner) : nullptr;
    engine::Node* lv = attrs ? base::needChild(attrs, "lv", owner) : nullptr;
    // Each attribute node is a text of its own, which shows the attribute's type, and also the
    // parent of a "count" text, which shows the value. That is why the value needs a second lookup
    // guarded against a missing parent.
    base::setText(main, equipui::typeLabel(equips().getMainTypeByGuid(guid)));
    base::setText(main ? base::needChild(main, "count", owner) : nullptr, std::to_string(equips().getMainAttr(guid)));
    base::setText(off, equipui::typeLabel(equips().getOffTypeByGuid(guid)));
    base::setText(off ? base::needChild(off, "count", owner) : nullptr, std::to_string(equips().getOffAttr(guid)));
    base::setText(lv ? base::needChild(lv, "count", owner) : nullptr, std::to_string(e->mainlevel));
}

// ---------------------------------------------------------------- strengthen and wash

void equip_level_panel::update(const std::string& guid) {
    const equipment* e = equipui::held(guid);
    if (!e)
        return;
    // Stored only once the piece is known to be held; send and the gain handlers take it from
    // here.
    guid_ = guid;
    fillHeader(*e);
    // "lv1" shows the piece as it is and "lv2" as it would be one level on. The derived panel
    // decides through now and next which level that is and which attribute grows.
    fillColumn("lv1", *e, now(*e));
    fillColumn("lv2", *e, next(*e));
}

// The attribute types come from the piece's id and are the same in both groups; only the three
// numbers of the Column differ.
void equip_level_panel::fillColumn(const char* group, const equipment& e, const Column& c) {
    const std::string owner = getViewName();
    engine::Node* attrs = node("attr_node");
    engine::Node* g = attrs ? base::needChild(attrs, group, owner) : nullptr;
    if (!g)
        return;
    engine::Node* main = base::needChild(g, "main_attr", owner);
    engine::Node* off = base::needChild(g, "off_attr", owner);
    base::setText(base::needChild(g, "count", owner), std::to_string(c.level));
    base::setText(main, equipui::typeLabel(equips().getMainType(e.id)));
    base::setText(main ? base::needChild(main, "count", owner) : nullptr, std::to_string(c.main));
    base::setText(off, equipui::typeLabel(equips().getOffType(e.id)));
    base::setText(off ? base::needChild(off, "count", owner) : nullptr, std::to_string(c.off));
}

// The GUID is checked at the moment of the tap, since the piece may have left the bag after the
// panel was filled. what serves only the log line.
void equip_level_panel::send(const char* what, const std::function<void(const std::string&)>& request) const {
    if (!equipui::held(guid_)) {
        engine::logInfo(equipui::kTag, getViewName(), ": ", what, " with no piece on show; nothing is sent");
        return;
    }
    request(guid_);
}

void equip_level_panel::applied() {
    // Fills the panel before the event goes out, so a listener that looks at it finds the new
    // values. update receives guid_ itself here, and its assignment is then a self-assignment,
    // which std::string permits.
    update(guid_);
    dispatchGlobaleEvent(equipui::kModule, "shengjiORactive", Value::table());
}

equip_up_view::equip_up_view() : equip_level_panel("equip_up_view", kEquipUpgradeLayout) {
    engine::Node* body = mainNode();
    // The buttons are bound before any GUID is known; the lambdas read guid_ through send when
    // tapped, so no rebinding is needed after update.
    legacy::bindTapButton(body, "button_up_1", getViewName(), "ui_image/equip/zhuangbei018.png",
                          "ui_image/equip/zhuangbei012.png",
                          [this] { send("strengthen x1", [](const std::string& g) { sendEquipShengji(g, 1); }); });
    legacy::bindTapButton(body, "button_up_10", getViewName(), "ui_image/equip/zhuangbei017.png",
                          "ui_image/equip/zhuangbei013.png",
                          [this] { send("strengthen x10", [](const std::string& g) { sendEquipShengji(g, 10); }); });
    // The payload fields read by the handler name no piece, so the gain goes to the one this panel
    // holds.
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on(kEquipManagerModule, "equipshengji", [this](engine::EventCustom& e) { levelUP(usedata(e)); })}));
}

equip_level_panel::Column equip_up_view::now(const equipment& e) const {
    return {e.mainlevel, equips().getMainAttr(e.guid), equips().getOffAttr(e.guid)};
}

equip_level_panel::Column equip_up_view::next(const equipment& e) const {
    // Strengthening raises the main attribute only, so the off value equals the one in now. The
    // level is widened before the + 1, which keeps the addition in 64 bits.
    return {int64_t(e.mainlevel) + 1, equips().getMainAttrWithNextLevel(e.guid), equips().getOffAttr(e.guid)};
}

void equip_up_view::levelUP(const Value& payload) {
    // Checked before the payload is read: without a held piece there is nothing to credit, and
    // neither the manager nor the other views hear of the event.
    if (!equipui::held(guid_)) {
        engine::logInfo(equipui::kTag, "equip_up_view: a strengthen gain with no piece on show; ignored");
        return;
    }
    // The server's counts, summed within 64 bits: a sum past the range stops at its edge.
    int64_t sum = 0;
    const Value upgrades = payload.get("upgrades");
    // The list counts from 1, so the loop runs up to and including its length. Entries 1, 2 and 1
    // give a sum of 4, which is applied as one step; an entry that is not a number adds nothing.
    for (size_t i = 1; i <= upgrades.length(); ++i)
        sum = saturatingAdd(sum, wholeOf(upgrades.get(double(i))));
    equips().upgradeMainLevel(guid_, sum);
    // Both manager updates come before applied, which reads the levels and attributes back from
    // there.
    equips().updateYinliang(guid_, wholeOf(payload.get("yinliang")));
    applied();
}

equip_xilian_view::equip_xilian_view() : equip_level_panel("equip_xilian_view", kEquipXilianLayout) {
    engine::Node* body = mainNode();
    legacy::bindTapButton(body, "button_xilian1", getViewName(), "ui_image/equip/zhuangbei020.png",
                          "ui_image/equip/zhuangbei010.png",
                          [this] { send("wash x1", [](const std::string& g) { sendEquipActive(g, 1, 1); }); });
    legacy::bindTapButton(body, "button_xilian10", getViewName(), "ui_image/equip/zhuangbei019.png",
                          "ui_image/equip/zhuangbei011.png",
                          [this] { send("wash x10", [](const std::string& g) { sendEquipActive(g, 0, 10); }); });
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on(kEquipManagerModule, "equipactive", [this](engine::EventCustom& e) { acviteUP(usedata(e)); })}));
}

equip_level_panel::Column equip_xilian_view::now(const equipment& e) const {
    // Washing is counted in offlevel, so this panel's level is a different counter from the
    // strengthen panel's mainlevel.
    return {e.offlevel, equips().getMainAttr(e.guid), equips().getOffAttr(e.guid)};
}

equip_level_panel::Column equip_xilian_view::next(const equipment& e) const {
    // The mirror image of the strengthen panel: the off attribute is the one taken at the next
    // level, while the main value stays as in now.
    return {int64_t(e.offlevel) + 1, equips().getMainAttr(e.guid), equips().getOffAttrWithNextLevel(e.guid)};
}

void equip_xilian_view::acviteUP(const Value& payload) {
    if (!equipui::held(guid_)) {
        engine::logInfo(equipui::kTag, "equip_xilian_view: a wash gain with no piece on show; ignored");
        return;
    }
    // The gain is a single number here, not a list to be summed; a missing or non-numeric count
    // raises the level by 0, and the panel is still refilled and the event still sent.
    equips().upgradeOffLevel(guid_, wholeOf(payload.get("count")));
    equips().updateDaoju(guid_, wholeOf(payload.get("daoju")));
    applied();
}

// Tab names are matched exactly. The new panel holds no GUID yet, so the caller has to follow up
// with update.
std::shared_ptr<equip_panel> makeEquipPanel(const std::string& tab) {
    if (tab == "装备列表")
        return std::make_shared<equip_info_view>();
    if (tab == "装备强化")
        return std::make_shared<equip_up_view>();
    if (tab == "装备洗炼")
        return std::make_shared<equip_xilian_view>();
    return nullptr;
}

} // namespace app
