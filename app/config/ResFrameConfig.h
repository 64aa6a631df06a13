#pragma once
// The client's resource tables that name files: what an animation or a sheet consists of and how
// it is released (ResConfig), the hero figures' action clips (ResFrameIcon), the battle maps
// (MapConfig) and the server-state colours (GLOBAL_COLOUR_VALUSE). Each is a data file under
// src/config/ (see ConfigFile.h), read once by loadResFrameConfig.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

// ---------------------------------------------------------------- resource records

inline constexpr const char* RESTYPE_EXPORTJSON = "ExportJson";

// The texture suffix of a resource type: ".jpg" for "jpg", ".png" for every other type.
std::string getResSuffixById(std::string_view restype);

// One resource: for each base name, the texture respath + name + suffix and the sheet
// respath + name + ".plist"; an "ExportJson" record is also the animation file named by its key.
struct ResRecord {
    std::string restype;          // "ExportJson", "plist", "png" or "jpg"
    std::string respath;          // folder of the textures and sheets, ending in "/"
    std::vector<std::string> res; // base names without suffix
    std::string animation_name;   // the armature inside the animation file; empty when none

    std::vector<std::string> textures() const;
    std::vector<std::string> sheets() const;
};

using ResConfigTable = std::map<std::string, ResRecord, std::less<>>;

// Key -> record. Screens add rows of their own when they open (a key given again replaces its
// row); those rows stay for the rest of the process.
ResConfigTable& ResConfig();
// The row of `key`, or nullptr.
const ResRecord* findResConfig(std::string_view key);

// A file of resource records in ResConfig's form (a path under src/, found through the search
// paths), as the per-screen resource lists are. Damaged or missing: logged, and empty.
ResConfigTable loadResRecordFile(std::string_view name);

// ---------------------------------------------------------------- server-state colours

// "server_state_" + state number -> colour.
const std::map<std::string, engine::Color4B, std::less<>>& GLOBAL_COLOUR_VALUSE();
// The colour of a server state, or nullptr for a state without one.
const engine::Color4B* getServerStateColour(int state);

// ---------------------------------------------------------------- hero figures

// The action clips of a figure by role; each is a key of the battle effects' table.
struct FrameActionList {
    std::string entrance, idle, shanbi, behit, skill_1, skill_2, die;
    std::string revive; // optional: empty when the figure revives with its idle clip
};
struct FrameShowData {
    int id = 0;
    std::string describe; // for the table's editors
    std::string headicon; // nothing reads it
    FrameActionList actionlist;
};

// The figure a hero without a row of its own uses; the table is not accepted without it.
inline constexpr int DEFAULT_FRAME_ID = 20000;

// Role picture id (a hero template's bigID) -> figure.
const std::map<int, FrameShowData>& ResFrameIcon();
// The row of a role picture, or nullptr.
const FrameShowData* getFrameShowData(int rolePictureId);

// ---------------------------------------------------------------- battle maps

// Map id (from 1) -> image file.
const std::map<int, std::string>& MapConfig();
// The map's image, or nullptr for an id without one (the battle view then keeps its map).
const std::string* getMapConfig(int mapId);

// ---------------------------------------------------------------- loading

// Reads ResIDConfig (ResFrameConfig_ResIDConfig.h), then the four tables above. Once per process;
// a second call does nothing.
void loadResFrameConfig();
// Forgets the tables (and ResIDConfig's), rows added by screens included; the next use reads the
// files again. Tests only.
void resetResFrameConfig();

} // namespace app
