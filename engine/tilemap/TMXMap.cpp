/*
 * Reads the size and the object groups of a TMX map and offers them through a node sized to the
 * map in pixels. parseTMX() gives either a complete map or nothing with a reason;
 * TMXTiledMap::load() logs that reason and leaves the map empty, so lookups on it return null. Of
 * the elements in the map it reads only the object groups directly under the root. Files count y
 * down from the top and the objects here count it up from the bottom, which is why the map's size
 * has to be read first.
 */
#include "engine/tilemap/TMXMap.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "tmx";
// Above this many tiles a side a map is taken as malformed (no shipped map comes near it).
constexpr long kMaxTiles = 100000;
constexpr long kMaxTilePixels = 4096;

// Returns false so that a check can give its reason and leave in one statement; `error` may be
// null when the caller doesn't want the text.
bool fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// A whole positive integer attribute within `most`.
bool positive(const pugi::xml_node& n, const char* name, long most, int& out, std::string* error) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a)
        return fail(error, std::string("map lacks its ") + name);
    const char* text = a.value();
    char* end = nullptr;
    // strtol reports overflow through errno and doesn't reset it on success, so an old value would
    // make a good number fail.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // "32" passes; "", "32px", "0" and "-5" are refused, and `out` then keeps its old value.
    if (end == text || *end != '\0' || errno == ERANGE || v <= 0 || v > most)
        return fail(error, std::string("map's ") + name + " '" + text + "' is not a whole number from 1 to " +
                               std::to_string(most));
    out = int(v);
    return true;
}

// A finite number attribute; absent: 0.
bool number(const pugi::xml_node& n, const char* name, float& out, std::string* error) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) {
        // Absence is no error here: point objects, for example, come without a width and height.
        out = 0;
        return true;
    }
    const char* text = a.value();
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // strtod accepts "nan" and "inf", so they are refused by hand, as is anything beyond a
    // thousand million either way.
    if (end == text || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9)
        return fail(error, std::string("an object's ") + name + " '" + text + "' is not a number");
    out = float(v);
    return true;
}
} // namespace

// The object's own name and type hide custom properties called "name" or "type". An absent
// property gives an empty string, the same as one that is set but empty.
std::string TMXObject::attribute(std::string_view key) const {
    if (key == "name")
        return name;
    if (key == "type")
        return type;
    auto it = properties.find(std::string(key));
    return it == properties.end() ? std::string() : it->second;
}

const TMXObject* TMXObjectGroup::object(std::string_view objectName) const {
    // With duplicate names the first in file order wins. The pointer goes into the vector, so it
    // holds only while the group's objects stay unchanged.
    for (const TMXObject& o : objects)
        if (o.name == objectName)
            return &o;
    return nullptr;
}

const TMXObjectGroup* TMXMapInfo::group(std::string_view groupName) const {
    for (const TMXObjectGroup& g : groups)
        if (g.name == groupName)
            return &g;
    return nullptr;
}

std::optional<TMXMapInfo> parseTMX(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        fail(error, std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
        return std::nullopt;
    }
    const pugi::xml_node map = doc.child("map");
    if (!map) {
        fail(error, "no <map> element");
        return std::nullopt;
    }
    TMXMapInfo info;
    // The checks stop at the first failure, so `error` names the first bad attribute in this
    // order.
    if (!positive(map, "width", kMaxTiles, info.width, error) ||
        !positive(map, "height", kMaxTiles, info.height, error) ||
        !positive(map, "tilewidth", kMaxTilePixels, info.tileWidth, error) ||
        !positive(map, "tileheight", kMaxTilePixels, info.tileHeight, error))
        return std::nullopt;
    const float bottom = info.pixelSize().height;
    for (const pugi::xml_node g : map.children("objectgroup")) {
        TMXObjectGroup group;
        // pugixml reads a missing attribute as an empty string, so unnamed groups and objects are
        // kept under an empty name.
        group.name = g.attribute("name").value();
        for (const pugi::xml_node o : g.children("object")) {
            TMXObject obj;
            obj.name = o.attribute("name").value();
            obj.type = o.attribute("type").value();
            if (obj.type.empty())
                obj.type = o.attribute("class").value(); // newer files name the type "class"
            float top = 0;
            if (!number(o, "x", obj.x, error) || !number(o, "y", top, error) || !number(o, "width", obj.width, error) ||
                !number(o, "height", obj.height, error))
                return std::nullopt;
            // Gives the object's lower edge measured from the map's bottom: in a map 640 pixels
            // high, a top of 100 and a height of 40 give 640 - 100 - 40 = 500.
            obj.y = bottom - top - obj.height;
            // Without a properties element the loop simply runs zero times. A repeated property
            // name keeps its last value.
            for (const pugi::xml_node p : o.child("properties").children("property"))
                obj.properties[p.attribute("name").value()] = p.attribute("value").value();
            group.objects.push_back(std::move(obj));
        }
        info.groups.push_back(std::move(group));
    }
    return info;
}

// Never null: after a failed load the caller still gets a node, with an empty map in it.
std::shared_ptr<TMXTiledMap> TMXTiledMap::create(const std::string& file) {
    auto map = std::make_shared<TMXTiledMap>();
    map->load(file);
    return map;
}

bool TMXTiledMap::load(const std::string& file) {
    file_ = file;
    // Everything is reset before the file is read, so a failed reload can't leave the previous map
    // showing under the new name. Object pointers taken before a load are invalid after it.
    loaded_ = false;
    info_ = {};
    setContentSize({0, 0});
    const std::optional<std::string> data = FileUtils::getInstance()->getDataFromFile(file);
    if (!data) {
        logError(kTag, "tile map ", file, " is missing; the map is empty");
        return false;
    }
    std::string why;
    std::optional<TMXMapInfo> info = parseTMX(*data, &why);
    if (!info) {
        logError(kTag, "tile map ", file, " is malformed (", why, "); the map is empty");
        return false;
    }
    info_ = std::move(*info);
    loaded_ = true;
    setContentSize(info_.pixelSize());
    return true;
}

void TMXTiledMap::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    // The cast is unchecked, so `source` must really be a TMXTiledMap. The parsed map is copied
    // along with the file name, so the file isn't read again.
    const auto& map = static_cast<const TMXTiledMap&>(source);
    file_ = map.file_;
    loaded_ = map.loaded_;
    info_ = map.info_;
}

// Null when either the group or the object is missing. The pointer goes into this node's own map
// and ends with the next load() or copy into it.
const TMXObject* TMXTiledMap::object(std::string_view groupName, std::string_view objectName) const {
    const TMXObjectGroup* g = info_.group(groupName);
    return g ? g->object(objectName) : nullptr;
}

} // namespace engine
