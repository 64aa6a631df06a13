#pragma once
// The older campaign map's views: the map screen (`UI_zhanyi`, its tile map `zhanyimap`), a
// campaign city (`UI_zhanyi_item`), the level map (`UI_zhanyilevel`), a level city
// (`UI_zhanyilevel_item`) and the operation panel (`UI_zhanyilevel_operation`). Cities draw their
// record's stars (lit up to the score), full colour with stars or while current, dimmed without;
// a tap is a touch that moved no more than 10 points (a campaign city shrinks by 0.1 while held).
#include <memory>

#include "app/public/CarbonConfig.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine {
class TMXTiledMap;
}

namespace app {

inline constexpr const char* kZhanyiLayout = "ui_instance/zhanyi/ui_zhanyi";
inline constexpr const char* kZhanyiItemLayout = "ui_instance/zhanyi/zhanyiitem";
inline constexpr const char* kZhanyiLevelLayout = "ui_instance/zhanyi/zhanyilevel";
inline constexpr const char* kZhanyiLevelItemLayout = "ui_instance/zhanyi/zhanyilevelitem";
inline constexpr const char* kZhanyiLevelInfoLayout = "ui_instance/zhanyi/zhanyilevelinfo";
inline constexpr const char* kZhanyiStarLit = "ui_image/zhanyi/heroitem_star1.png";
inline constexpr const char* kZhanyiStarUnlit = "ui_image/zhanyi/heroitem_star2.png";
inline constexpr const char* kZhanyiMarkFile = "animation/zhanyi/zhanyimark";
inline constexpr engine::Color3B kZhanyiFull{255, 255, 255};
inline constexpr engine::Color3B kZhanyiDimmed{78, 88, 77};
inline constexpr float kZhanyiTapDrift = 10;

// Stars 1 to 3 under `starlevel`: lit up to `stars`.
void drawStars(engine::Node* starlevel, int stars);
// The stars a record shows: those lit, 1 to 3.
int litStars(engine::Node* starlevel);

class UI_zhanyi : public ViewBase {
public:
    UI_zhanyi();
    std::string_view typeName() const override { return "UI_zhanyi"; }
    engine::Node* root() const;
    engine::TMXTiledMap* tileMap() const;
};

class UI_zhanyi_item : public ViewBase {
public:
    // A tap fires ("zhanyi_ctrl", "choose_zhanyi", {sender = {index}}), the map object's number.
    explicit UI_zhanyi_item(int index);
    std::string_view typeName() const override { return "UI_zhanyi_item"; }
    void UpdateShowData(GroupDataRow& record);
    void setCityColor(bool full);
    GroupDataRow* record() const { return record_; }
    int index() const { return index_; }

private:
    GroupDataRow* record_ = nullptr;
    int index_;
};

class UI_zhanyilevel : public ViewBase {
public:
    UI_zhanyilevel();
    std::string_view typeName() const override { return "UI_zhanyilevel"; }
    void refreshView();
    void exit();
    engine::Node* nodeMap() const;
    engine::TMXTiledMap* tileMap() const { return tmx_.get(); }
    // Loads the campaign's level map into `node_map`, scaled 1.4 by 1.1.
    void loadMap(const std::string& file);

private:
    std::shared_ptr<engine::TMXTiledMap> tmx_;
    mainpage::OwnedListeners listeners_;
};

class UI_zhanyilevel_item : public ViewBase {
public:
    // A tap fires ("zhanyi_ctrl", "choose_zhanyilevel", {sender = {index}}).
    explicit UI_zhanyilevel_item(int index);
    std::string_view typeName() const override { return "UI_zhanyilevel_item"; }
    void UpdateShowData(LevelDataRow& record);
    void setCityColor(bool full);
    LevelDataRow* record() const { return record_; }
    int index() const { return index_; }

private:
    LevelDataRow* record_ = nullptr;
    int index_;
};

class UI_zhanyilevel_operation : public ViewBase {
public:
    // `challenge` fires ("zhanyi_ctrl", "challenge"); `sweep_1` ("loadbattleres", "wait_open").
    UI_zhanyilevel_operation();
    std::string_view typeName() const override { return "UI_zhanyilevel_operation"; }
    void refreshShowData(LevelDataRow& record);
    void exit();
    LevelDataRow* record() const { return record_; }

private:
    LevelDataRow* record_ = nullptr;
};

} // namespace app
