#pragma once
// The TMX tile-map reader (FORMAT.md beside this file): a map's size and its object groups, each
// object with its name, its position turned to count from the map's bottom (TMX counts from the
// top) and its attributes. Tiles and tile sets are not read and nothing draws tiles: the maps the
// client ships only place things by their objects.
//
//   auto map = engine::TMXTiledMap::create("map/zhanyi/zhanyi_1001.tmx");
//   if (const engine::TMXObject* o = map->object("object", "city_1")) place(o->x, o->y);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

struct TMXObject {
    std::string name;
    std::string type;
    float x = 0, y = 0; // y from the map's bottom, to the object's lower edge
    float width = 0, height = 0;
    std::map<std::string, std::string> properties;
    // An attribute by name: "name", "type", then the object's own properties; empty when absent.
    std::string attribute(std::string_view key) const;
};

struct TMXObjectGroup {
    std::string name;
    std::vector<TMXObject> objects; // in file order
    // The first object of that name; null when none.
    const TMXObject* object(std::string_view objectName) const;
};

struct TMXMapInfo {
    int width = 0, height = 0;         // in tiles
    int tileWidth = 0, tileHeight = 0; // in pixels
    std::vector<TMXObjectGroup> groups;
    Size pixelSize() const { return {float(width) * float(tileWidth), float(height) * float(tileHeight)}; }
    // The first group of that name; null when none.
    const TMXObjectGroup* group(std::string_view groupName) const;
};

// Reads a TMX document; none, with the reason in `error`, for a malformed one.
std::optional<TMXMapInfo> parseTMX(std::string_view xml, std::string* error = nullptr);

// A node holding a parsed map: its content size is the map's size in pixels. A file missing or
// malformed is logged and leaves the node empty (no groups), size 0.
class TMXTiledMap : public Node {
public:
    static std::shared_ptr<TMXTiledMap> create(const std::string& file);
    TMXTiledMap() = default;
    std::string_view typeName() const override { return "TMXTiledMap"; }

    // Loads `file` (a bundle path); false (logged) when it is missing or malformed.
    bool load(const std::string& file);
    const std::string& file() const { return file_; }
    bool loaded() const { return loaded_; }
    const TMXMapInfo& info() const { return info_; }
    const TMXObjectGroup* getObjectGroup(std::string_view groupName) const { return info_.group(groupName); }
    // The object of that name in that group; null when either is missing.
    const TMXObject* object(std::string_view groupName, std::string_view objectName) const;

protected:
    NodePtr createCloneInstance() const override { return std::make_shared<TMXTiledMap>(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    std::string file_;
    bool loaded_ = false;
    TMXMapInfo info_;
};

} // namespace engine
