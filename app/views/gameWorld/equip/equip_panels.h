#pragma once
// The three detail panels of the older equipment screen: the info panel of "装备列表", the
// strengthen panel of "装备强化" and the wash panel of "装备洗炼". The screen builds a new panel
// for each record it shows and hands it the GUID (`update`); without a held GUID a panel keeps its
// layout's own content, and the strengthen and wash buttons send nothing (a log line).
//
// The strengthen and wash panels send their requests on every tap (the server decides) and change
// nothing until their event arrives: ("model_equipManager", "equipshengji" {upgrades, yinliang})
// or ("model_equipManager", "equipactive" {count, daoju}), applied to the panel's own piece, then
// the panel fills itself again and fires ("equip_ctrl", "shengjiORactive").
#include <functional>
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class equipment;

inline constexpr const char* kEquipInfoLayout = "ui_instance/equip/equip_info/equip_info_view";
inline constexpr const char* kEquipUpgradeLayout = "ui_instance/equip/equip_info/equip_upgrade_view";
inline constexpr const char* kEquipXilianLayout = "ui_instance/equip/equip_info/equip_xilian_view";

class equip_panel : public ViewBase {
public:
    equip_panel(std::string viewName, std::string layout);
    std::string_view typeName() const override { return "equip_panel"; }
    virtual void update(const std::string& guid) = 0;
    // The panel's "main_node": its size is the detail area's scrollable size.
    engine::Node* mainNode() const;
    const std::string& guid() const { return guid_; }

protected:
    engine::Node* node(std::string_view name) const;
    void fillHeader(const equipment& e);
    std::string guid_;
    mainpage::OwnedListeners listeners_;
};

class equip_info_view : public equip_panel {
public:
    equip_info_view();
    void update(const std::string& guid) override;
};

// The strengthen and wash panels' two level groups "lv1" and "lv2".
class equip_level_panel : public equip_panel {
public:
    using equip_panel::equip_panel;
    void update(const std::string& guid) override;

protected:
    struct Column {
        int64_t level = 0, main = 0, off = 0;
    };
    virtual Column now(const equipment& e) const = 0;
    virtual Column next(const equipment& e) const = 0;
    // Sends the request of a button; a panel without a held GUID sends nothing.
    void send(const char* what, const std::function<void(const std::string&)>& request) const;
    void applied();

private:
    void fillColumn(const char* group, const equipment& e, const Column& c);
};

class equip_up_view : public equip_level_panel {
public:
    equip_up_view();
    // ("model_equipManager", "equipshengji"): the sum of `upgrades` to the strengthen level,
    // `yinliang` to the returned silver.
    void levelUP(const Value& payload);

protected:
    Column now(const equipment& e) const override;
    Column next(const equipment& e) const override;
};

class equip_xilian_view : public equip_level_panel {
public:
    equip_xilian_view();
    // ("model_equipManager", "equipactive"): `count` to the wash level, `daoju` to the returned
    // items.
    void acviteUP(const Value& payload);

protected:
    Column now(const equipment& e) const override;
    Column next(const equipment& e) const override;
};

// The panel of a list tab ("装备列表", "装备强化", "装备洗炼"); null for another name.
std::shared_ptr<equip_panel> makeEquipPanel(const std::string& tab);

} // namespace app
