/*
 * Loads four client tables (resource records, colours, figures and maps) and answers lookups in
 * them. Every accessor goes through loaded, which fills all four on first use and keeps them
 * together until resetResFrameConfig. Each table has a row function that loadConfigTable calls per
 * row; a false result rejects that copy of the file. The find and get functions return pointers
 * into the kept tables, or null for an unknown key, so such pointers must not outlive a reset.
 */
#include "app/config/ResFrameConfig.h"

#include <optional>

#include "app/config/ConfigFile.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"

namespace app {

namespace {

using nlohmann::json;
using ColourTable = std::map<std::string, engine::Color4B, std::less<>>;

struct Tables {
    ResConfigTable resConfig;
    ColourTable colours;
    std::map<int, FrameShowData> frames;
    std::map<int, std::string> maps;
};

std::optional<Tables>& frameTables() {
    static std::optional<Tables> t;
    return t;
}

Tables& loaded() {
    // Loading returns at once when the tables exist and otherwise sets them, so the dereference
    // below has a value either way.
    loadResFrameConfig();
    return *frameTables();
}

bool addResRow(const json& row, ResConfigTable& into, std::string& why) {
    using namespace configfile;
    std::string key;
    ResRecord r;
    // The checks stop at the first bad field, so `why` describes that one. The trailing true makes
    // animation_name optional.
    if (!getText(row, "key", key, why) || !getText(row, "restype", r.restype, why) ||
        !getText(row, "respath", r.respath, why) || !getTextList(row, "res", r.res, why) ||
        !getText(row, "animation_name", r.animation_name, why, true))
        return false;
    // emplace does not overwrite, so a repeated key shows up as false here. The key may already
    // have been moved from, which is why the message does not quote it.
    if (!into.emplace(std::move(key), std::move(r)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

bool addColourRow(const json& row, ColourTable& into, std::string& why) {
    std::string key;
    engine::Color4B c;
    // getColor4 also accepts three channels and then sets alpha to 255.
    if (!configfile::getText(row, "key", key, why) || !configfile::getColor4(row, "color", c, why))
        return false;
    if (!into.emplace(std::move(key), c).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

bool addFrameRow(const json& row, std::map<int, FrameShowData>& into, std::string& why) {
    using namespace configfile;
    FrameShowData f;
    if (!getInt(row, "id", f.id, why) || !getText(row, "describe", f.describe, why, true) ||
        !getText(row, "headicon", f.headicon, why, true))
        return false;
    auto list = row.find("actionlist");
    // The type is checked first because the object is then read like a row of its own by getText.
    if (list == row.end() || !list->is_object()) {
        why = "field actionlist is not an object";
        return false;
    }
    FrameActionList& a = f.actionlist;
    // Pairing each field name with a pointer to its member lets one loop fill all the required
    // clips. The first entry names std::pair so that the type of the list can be deduced.
    for (auto [name, member] : {std::pair{"entrance", &a.entrance},
                                {"idle", &a.idle},
                                {"shanbi", &a.shanbi},
                                {"behit", &a.behit},
                                {"skill_1", &a.skill_1},
                                {"skill_2", &a.skill_2},
                                {"die", &a.die}}) {
        if (!getText(*list, name, *member, why)) {
            // getText knows only the inner name, so the prefix says where it sits: "idle: missing"
            // becomes "actionlist idle: missing".
            why = "actionlist " + why;
            return false;
        }
    }
    // Only some figures have a clip of their own for a revival.
    if (!getText(*list, "revive", a.revive, why, true)) {
        why = "actionlist " + why;
        return false;
    }
    // The id is copied into the key before the rest of f is moved into the value. The pointers
    // into f.actionlist are no longer used by then.
    if (!into.emplace(f.id, std::move(f)).second) {
        why = "repeats an id";
        return false;
    }
    return true;
}

// Runs on the finished table, since no single row can show that another is absent. An update's
// copy without the default figure is rejected, and the shipped copy gets its turn.
bool checkFrames(const std::map<int, FrameShowData>& rows, std::string& why) {
    if (rows.count(DEFAULT_FRAME_ID))
        return true;
    why = "has no row " + std::to_string(DEFAULT_FRAME_ID) + ", the figure of heroes without one";
    return false;
}

bool addMapRow(const json& row, std::map<int, std::string>& into, std::string& why) {
    int id = 0;
    std::string file;
    if (!configfile::getInt(row, "id", id, why) || !configfile::getText(row, "file", file, why))
        return false;
    if (!into.emplace(id, std::move(file)).second) {
        why = "repeats an id";
        return false;
    }
    return true;
}

// The parts are joined without a separator, so respath must bring its own slash: "ui/" with "bag"
// and ".png" gives "ui/bag.png". The order of res is kept, so textures and sheets of one record
// match index by index.
std::vector<std::string> joinNames(const ResRecord& r, std::string_view suffix) {
    std::vector<std::string> out;
    out.reserve(r.res.size());
    for (const auto& name : r.res)
        out.push_back(r.respath + name + std::string(suffix));
    return out;
}

} // namespace

std::string getResSuffixById(std::string_view restype) {
    // The match is exact: any type other than "jpg", including "JPG" or an empty one, gives
    // ".png".
    return restype == "jpg" ? ".jpg" : ".png";
}

std::vector<std::string> ResRecord::textures() const {
    return joinNames(*this, getResSuffixById(restype));
}
std::vector<std::string> ResRecord::sheets() const {
    return joinNames(*this, ".plist");
}

void loadResFrameConfig() {
    if (frameTables())
        return;
    loadResIDConfig();
    // The tables are built in a local and stored in one step, so the guard above never sees a
    // half-filled set. A table whose files were all rejected is stored empty and is not tried
    // again until a reset.
    Tables t;
    t.resConfig = loadConfigTable<ResConfigTable>("ResConfig", addResRow);
    t.colours = loadConfigTable<ColourTable>("GLOBAL_COLOUR_VALUSE", addColourRow);
    t.frames = loadConfigTable<std::map<int, FrameShowData>>("ResFrameIcon", addFrameRow, checkFrames);
    t.maps = loadConfigTable<std::map<int, std::string>>("MapConfig", addMapRow);
    frameTables() = std::move(t);
}

void resetResFrameConfig() {
    // Both sets are dropped together because loadResFrameConfig asks for the ResID table only when
    // its own tables are absent.
    frameTables().reset();
    resetResIDConfig();
}

// The reference is writable, and changes made through it last until the next reset.
ResConfigTable& ResConfig() {
    return loaded().resConfig;
}

const ResRecord* findResConfig(std::string_view key) {
    const auto& t = ResConfig();
    auto it = t.find(key);
    return it != t.end() ? &it->second : nullptr;
}

ResConfigTable loadResRecordFile(std::string_view name) {
    // Uses the same row rules as ResConfig but returns a separate table, without adding to the
    // shared one. The name is passed on as a path, not expanded by searchName.
    return loadConfigFile<ResConfigTable>(name, addResRow);
}

const std::map<std::string, engine::Color4B, std::less<>>& GLOBAL_COLOUR_VALUSE() {
    return loaded().colours;
}

const engine::Color4B* getServerStateColour(int state) {
    const auto& t = GLOBAL_COLOUR_VALUSE();
    // State 2 is looked up as "server_state_2".
    auto it = t.find("server_state_" + std::to_string(state));
    return it != t.end() ? &it->second : nullptr;
}

const std::map<int, FrameShowData>& ResFrameIcon() {
    return loaded().frames;
}

const FrameShowData* getFrameShowData(int rolePictureId) {
    const auto& t = ResFrameIcon();
    auto it = t.find(rolePictureId);
    // An unknown id gives null, not the default figure; falling back to DEFAULT_FRAME_ID is left
    // to the caller.
    return it != t.end() ? &it->second : nullptr;
}

const std::map<int, std::string>& MapConfig() {
    return loaded().maps;
}

const std::string* getMapConfig(int mapId) {
    const auto& t = MapConfig();
    auto it = t.find(mapId);
    return it != t.end() ? &it->second : nullptr;
}

} // namespace app
