#include "tools/battlepack/BattlePack.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/base/JsonFields.h"
#include "engine/platform/FileUtils.h"
#include "tools/packcommon/PackCommon.h"

namespace battlepack {

namespace {

using packcommon::Canvas;
using packcommon::readArray;
using packcommon::Rgb;
using packcommon::savePng;
using packcommon::TtfSession;

using nlohmann::json;
using ojson = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Suffix of the keys in the resource and effect tables. On disk the same file ends in ".json", so
// the two endings must not be mixed: files_ and armatures_ hold paths with neither.
constexpr const char* kExportJson = ".ExportJson";
// Added before any hero so that its own description stands, and passed over when a shared set of
// files is named after a figure.
constexpr int kDefaultFigure = 20000;

// ---------------------------------------------------------------- reading

// ---------------------------------------------------------------- armature files

struct Event {
    // Counted in frames of the movement that holds the event, so its time depends on that
    // movement's fps.
    int frame;
    std::string name;
};
// Built by once() and looped(), which fill the fields by position: a reordering here has to be
// followed there.
struct Movement {
    std::string name;
    int frames;
    int fps;
    bool loop;
    std::vector<Event> events;
};
// `file` is the path under res/ and does three jobs: its last part becomes the armature name, the
// whole of it picks the colour, and Pack keys the finished text by it. The callers fill the fields
// by position, as in {file, 80, 140, true, {...}}.
struct ArmatureFile {
    std::string file; // without extension
    int boxW = 100, boxH = 100;
    bool standing = false; // the box stands on its position (figures); else centred on it
    std::vector<Movement> movements;
};

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string baseName(const std::string& file) {
    return file.substr(file.rfind('/') + 1);
}
// Keeps the closing slash, so folderOf(f) + baseName(f) is f again; a name without a slash gives
// an empty folder.
std::string folderOf(const std::string& file) {
    return file.substr(0, file.rfind('/') + 1);
}

// The 32-bit FNV-1a hash, spelled out because std::hash may differ between libraries: a name has
// to get the same colour on every machine and run. The multiplication is meant to wrap, which
// unsigned arithmetic allows.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// A colour of its own for each name: a hue from the name, bright enough to read white on.
Rgb colourOf(const std::string& name) {
    // Hue to RGB in whole numbers: the sector says which channel stays high, which stays low and
    // which one moves, and f (0 to 250) how far it has moved. Hue 90 is sector 1 with f = 30 * 255
    // / 60 = 127, so down = 200 - 140 * 127 / 255 = 131 and the colour is {131, 200, 60}.
    const uint32_t h = fnv1a(name);
    const int hue = int(h % 360), sector = hue / 60, f = (hue % 60) * 255 / 60;
    const int hi = 200, lo = 60, up = lo + (hi - lo) * f / 255, down = hi - (hi - lo) * f / 255;
    switch (sector) {
    case 0:
        return {uint8_t(hi), uint8_t(up), uint8_t(lo)};
    case 1:
        return {uint8_t(down), uint8_t(hi), uint8_t(lo)};
    case 2:
        return {uint8_t(lo), uint8_t(hi), uint8_t(up)};
    case 3:
        return {uint8_t(lo), uint8_t(down), uint8_t(hi)};
    case 4:
        return {uint8_t(up), uint8_t(lo), uint8_t(hi)};
    default:
        return {uint8_t(hi), uint8_t(lo), uint8_t(down)};
    }
}

// A negative alpha leaves the alpha digits out; otherwise they come last, so {131, 200, 60} with
// 200 gives "#83c83cc8". The longest result is nine characters and its terminator, well within the
// buffer.
std::string hex(Rgb c, int alpha = -1) {
    char buf[16];
    if (alpha < 0)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, alpha);
    return buf;
}

// The fields come out in the order they are set here, since ordered_json keeps insertion order;
// that keeps the written files the same from run to run.
ojson armatureJson(const ArmatureFile& a) {
    ojson out;
    out["version"] = 1;
    out["armature"] = baseName(a.file);
    ojson box;
    // The box is given relative to the armature's position. A standing 80 x 140 box starts at
    // (-40, 0), a centred 120 x 60 one at (-60, -30).
    box["x"] = -a.boxW / 2;
    box["y"] = a.standing ? 0 : -a.boxH / 2;
    box["width"] = a.boxW;
    box["height"] = a.boxH;
    out["box"] = box;
    // Coloured by the full path rather than the armature name; the texture made later is coloured
    // by its own path with ".png", so the two colours need not agree.
    out["color"] = hex(colourOf(a.file), 200);
    ojson movements = ojson::array();
    for (const Movement& m : a.movements) {
        ojson mv;
        mv["name"] = m.name;
        mv["frames"] = m.frames;
        mv["fps"] = m.fps;
        mv["loop"] = m.loop;
        mv["blend"] = 0;
        ojson events = ojson::array();
        for (const Event& e : m.events)
            events.push_back(ojson{{"frame", e.frame}, {"name", e.name}});
        // A movement without events gets no "events" field at all, rather than an empty list.
        if (!events.empty())
            mv["events"] = events;
        movements.push_back(mv);
    }
    out["movements"] = movements;
    return out;
}

// One row a line, as the shipped tables stand.
template <typename Rows> std::string rowsText(const Rows& rows) {
    // Each row is dumped without indentation to stay on its line, and the comma is left off after
    // the last one, as JSON requires. No rows give "[" and "]" on two lines, still a valid array.
    std::string text = "[\n";
    for (size_t i = 0; i < rows.size(); ++i)
        text += "  " + rows[i].dump() + (i + 1 < rows.size() ? ",\n" : "\n");
    return text + "]\n";
}

// ---------------------------------------------------------------- pictures

class Font {
public:
    // Opening may fail and leave font_ null; ask usable() before drawing. generate() does this
    // once for the font file with a throwaway Font, before anything is written.
    Font(const std::string& file, int size) : font_(TTF_OpenFont(file.c_str(), size)) {}
    ~Font() {
        if (font_)
            TTF_CloseFont(font_);
    }
    // The destructor closes the font, so a copy would close it a second time.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool usable() const { return font_ != nullptr; }

    // `text` centred on (cx, cy), with a dark outline.
    void centred(Canvas& canvas, const std::string& text, int cx, int cy, Rgb colour) {
        // Rendered in white because only the alpha of the glyphs is used, as coverage; `colour` is
        // applied when blending. The conversion to RGBA32 puts that alpha in the fourth byte of
        // each pixel on any byte order.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            const int x0 = cx - rgba->w / 2, y0 = cy - rgba->h / 2;
            SDL_LockSurface(rgba);
            const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
            // The whole outline is laid down before any of the text. In a single pass the outline
            // of a later pixel would darken glyph pixels already drawn.
            for (int pass = 0; pass < 2; ++pass)
                for (int y = 0; y < rgba->h; ++y)
                    for (int x = 0; x < rgba->w; ++x) {
                        // Rows are stepped by pitch, not by width * 4, as SDL may pad them.
                        const int a = pixels[size_t(y) * rgba->pitch + size_t(x) * 4 + 3];
                        if (pass == 0) {
                            // d walks the four neighbours two pixels off: (-2, 0), (2, 0), (0,
                            // -2), (0, 2). The comparisons act as 0 or 1 and switch the x offset
                            // off for the last two and the y offset off for the first two.
                            for (int d = 0; d < 4; ++d)
                                canvas.blend(x0 + x + (d % 2 ? 2 : -2) * (d < 2), y0 + y + (d % 2 ? 2 : -2) * (d >= 2),
                                             Rgb{30, 10, 10}, a * 2 / 3);
                        } else {
                            canvas.blend(x0 + x, y0 + y, colour, a);
                        }
                    }
            SDL_UnlockSurface(rgba);
        }
        // Also reached when rendering or converting failed: SDL_FreeSurface takes null, and such a
        // text is left out without an error.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(glyphs);
    }

private:
    TTF_Font* font_;
};

// ---------------------------------------------------------------- the pack

struct Figure {
    // The picture id, which is the hero table's "bigID" and not the hero's own id; heroes with the
    // same picture share one Figure.
    int id;
    std::string describe;
    std::string code;   // the clip keys' prefix
    std::string folder; // "herores/<folder>/"
    bool revive = false;
};

// One set of files on disk. Figures with the same code share it, as 20000 and 20022 do with "zj",
// so files and effect rows are made once per code while the figure table has a row per id.
struct FigureFiles {
    std::string code, folder, name; // name: for the table's editors
    bool revive = false;
    std::vector<std::string> entranceExtra; // further files the entrance row lists
};

// Writes files below the output folder and notes each in Result::files. Armatures go through a
// fixed order: register them all with armature(), give the textures to sheet(), then call
// writeArmatures() once. A sheet attached after that last call would change only the copy in
// memory.
class Pack {
public:
    // Keeps a reference to the result, which therefore has to outlive the Pack.
    Pack(const Options& options, Result& result) : out_(options.out), result_(result) {}

    bool write(const std::string& relative, const std::string& text) {
        const fs::path path = out_ / relative;
        std::error_code ec;
        // The error code is not looked at: if the folder could not be made, the stream does not
        // open and the good() test below reports the path.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.good()) {
            result_.error = path.string() + ": cannot be written";
            return false;
        }
        // Recorded only after the write, and relative to the output folder, so the list names what
        // was produced even when a later step fails.
        result_.files.push_back(relative);
        return true;
    }
    bool writePng(const std::string& relative, Canvas& canvas) {
        const bool ok = savePng(canvas, out_ / relative, result_.error);
        if (ok)
            result_.files.push_back(relative);
        return ok;
    }

    // An armature file and its resource row.
    bool armature(const ArmatureFile& a) {
        // The name without its folder has to be unique over the whole pack, as it is what the file
        // declares as its armature: "a/x" and "b/x" clash. The check also makes the paths unique,
        // so the emplace below does insert.
        if (!armatureNames_.insert(baseName(a.file)).second) {
            result_.error = a.file + ": a second file with the armature name " + baseName(a.file);
            return false;
        }
        files_.push_back(a.file);
        armatures_.emplace(a.file, armatureJson(a));
        ++result_.armatureFiles;
        return true;
    }
    // In order of registration, which is the order of the rows generate() adds to the resource
    // table.
    const std::vector<std::string>& files() const { return files_; }
    // The sheet of a texture: "name.plist" is read from "name.json", which is also where the
    // animation file of that name is read from; such a file carries both (each reader ignores
    // the other's fields).
    bool sheet(const std::string& texture, int w, int h) {
        // The texture path is relative to res/, like the keys of armatures_, so cutting the
        // extension is enough to find its armature: "herores/guanyu/f_gy_i.png" finds
        // "herores/guanyu/f_gy_i". Its sheet fields then go into that text in memory, and no
        // separate file is written that writeArmatures() would overwrite.
        const std::string stem = texture.substr(0, texture.rfind('.'));
        // The frame bears the texture's full path and covers all of it, as [x, y, width, height].
        ojson frames{{texture, {0, 0, w, h}}};
        auto it = armatures_.find(stem);
        if (it != armatures_.end()) {
            it->second["texture"] = baseName(texture);
            it->second["frames"] = frames;
            return true;
        }
        // No armature of that name: the sheet gets a file of its own. This happens when an earlier
        // resource row names a texture differently from its armature.
        ojson sheet;
        sheet["texture"] = baseName(texture);
        sheet["frames"] = frames;
        return write("res/" + stem + ".json", sheet.dump(2) + "\n");
    }
    bool writeArmatures() {
        for (const auto& [file, text] : armatures_)
            if (!write("res/" + file + ".json", text.dump(2) + "\n"))
                return false;
        return true;
    }

private:
    // The root that relative paths are joined to; the paths themselves start with "res/" or
    // "src/".
    fs::path out_;
    Result& result_;
    // Names without folders, kept apart from the keys of armatures_, which are full paths.
    std::set<std::string> armatureNames_;
    std::vector<std::string> files_;
    std::map<std::string, ojson> armatures_; // written last, with the sheets they carry
};

// A movement that plays through and stops, with its events if it has some.
Movement once(const std::string& name, int frames, int fps, std::vector<Event> events = {}) {
    return {name, frames, fps, false, std::move(events)};
}
Movement looped(const std::string& name, int frames, int fps) {
    return {name, frames, fps, true, {}};
}

// The event track every hero skill movement carries, for every skill effect.
std::vector<Event> skillTrack(const std::string& sound) {
    // Listed in frame order, and the last event, at frame 12, lies inside the 24 frames of the
    // skill movements that use the track. A shorter movement would need earlier frames here.
    std::vector<Event> track{{1, sound}, {3, "jump"}, {6, "blow_"}};
    for (const std::string& blow : casterBlowEvents())
        track.push_back({6, blow});
    track.push_back({6, "blow_1"});
    track.push_back({8, "blow_1"});
    track.push_back({10, "blow_1"});
    track.push_back({12, "hurt_"});
    return track;
}

// Used in two places that must agree: the "create_" events of the hit effects name a decoration,
// and generate() makes the file and effect row for each.
constexpr const char* kDecorations[] = {"10001", "10002"};

} // namespace

// The movement list must not be empty and its order counts: generate() gives the file's effect row
// the first movement. File names must also differ from each other, and from the rest of the pack,
// in their last part, or Pack::armature() refuses them. The closing list holds extra events, which
// get their frames in generate().
const std::vector<SpawnedFile>& spawnedFiles() {
    // flight: a projectile; hurt: an effect waits for the file's "hurt_".
    static const std::vector<SpawnedFile> files = {
        {"animation/skilleffect/bloweffect_1", {"Animation1"}, true, false, {}},
        {"animation/skilleffect/f_hz_s_1_1", {"Animation1"}, true, false, {}},
        {"animation/skilleffect/f_lx_s_2_1", {"Animation1"}, true, false, {}},
        {"animation/skilleffect/zb_se_0", {"one", "more"}, true, false, {}},
        {"animation/skilleffect/zj_se_0", {"Animation1"}, true, false, {}},
        {"herores/caocao/f_cc_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/daqiao/f_dq_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/daqiao/f_dq_s_2", {"skill_2"}, true, false, {}},
        {"herores/fazheng/f_fz_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/gongsunzan/f_gsz_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/huanggai/f_hg_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/huangyueying/f_hyy_s_1_1", {"Animation1"}, true, false, {"blow_10000"}},
        {"herores/huangyueying/f_hyy_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/huangzhong/f_huangzhong_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/huangzhong/f_huangzhong_s_1_2", {"skill_1"}, false, true, {}},
        {"herores/huangzhong/f_huangzhong_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/huatuo/f_huatuo_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/huatuo/f_huatuo_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/lvbu/lv_10005", {"Animation1"}, true, false, {}},
        {"herores/lvmeng/f_lm_s_2_1", {"Animation1"}, false, true, {}},
        {"herores/sunshangxiang/f_ssx_s_1_1", {"Animation1"}, true, true, {}},
        {"herores/sunshangxiang/f_ssx_s_2_1", {"Animation1"}, true, true, {}},
        {"herores/taishici/f_tsc_s_1_1", {"Animation1", "Animation2"}, false, true, {"blow_1"}},
        {"herores/taishici/f_tsc_s_1_2", {"Animation1"}, true, false, {}},
        {"herores/xiahouyuan/f_xhy_s_1_1", {"Animation1", "Animation2"}, false, true, {"blow_1"}},
        {"herores/xiahouyuan/f_xhy_s_1_2", {"Animation1"}, true, false, {}},
        {"herores/xuchu/f_xc_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/xuchu/f_xc_s_1_2", {"Animation1"}, false, true, {}},
        {"herores/xushu/f_xs_s_1_1", {"Animation1"}, false, true, {}},
        {"herores/xushu/xs_1001", {"Animation1"}, true, false, {}},
        {"herores/yuanshu/f_ys_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/zhangxiu/f_zx_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/zhangzhao/f_zz_s_1_1", {"Animation1", "Animation2"}, true, false, {}},
        {"herores/zhaoyun/f_zhaoyun_s_2_1", {"Animation1"}, true, false, {}},
        {"herores/zhenji/zhenji_1001", {"Animation1"}, true, false, {}},
        {"herores/zhouyu/f_zy_s_1_1", {"Animation1"}, true, false, {}},
        {"herores/zhurong/f_zr_s_1_1", {"Animation1"}, true, true, {}},
    };
    return files;
}

// skillTrack() puts all of these at frame 6 of each hero skill movement, so a name added here
// reaches both skills of every figure.
const std::vector<std::string>& casterBlowEvents() {
    static const std::vector<std::string> events = {
        "blow_10004", "blow_10005", "blow_10006", "blow_10010", "blow_10014", "blow_10025", "blow_10026", "blow_10048",
        "blow_10049", "blow_10050", "blow_10051", "blow_10054", "blow_10059", "blow_10060", "blow_10061", "blow_10065"};
    return events;
}

// The inputs are read from the bundle and the output goes below options.out. Tables, fallback
// sound and font are checked before the first write; a bad sound file name is found only near the
// end, after most of the pack is on disk.
Result generate(const Options& options) {
    Result result;
    const fs::path src = fs::path(options.bundle) / "src";
    std::optional<json> heroes, sounds, musics, resConfig;
    if (!(heroes = readArray(src / "public/heroConfig.json", result.error)) ||
        !(sounds = readArray(src / "config/AudioManager_effects.json", result.error)) ||
        !(musics = readArray(src / "config/AudioManager_musics.json", result.error)) ||
        !(resConfig = readArray(src / "config/ResConfig.json", result.error)))
        return result;

    // Rows without a string key are passed over. The set decides whether a figure has a skill
    // sound of its own, and "sound_hurt1" has to be in it as the fallback for those that have
    // none.
    std::set<std::string> soundKeys;
    for (const json& row : *sounds)
        if (row.is_object() && row.contains("key") && row["key"].is_string())
            soundKeys.insert(row["key"].get<std::string>());
    if (!soundKeys.count("sound_hurt1")) {
        result.error = "AudioManager_effects.json: no row sound_hurt1 for the figures' skills";
        return result;
    }

    // The figures: every picture id of the hero table, with the default and the two the tables
    // gave from the start.
    std::map<int, Figure> figures;
    // The first call for an id wins. The three fixed figures are therefore added ahead of the hero
    // table, which may hold the same ids under other names.
    auto addFigure = [&](int id, const std::string& describe) {
        if (figures.count(id))
            return;
        // By default code and folder are both "h" and the id, as in "h20001", and the figure can
        // revive. The three fixed ones get named folders and no revive movement.
        Figure f{id, describe, "h" + std::to_string(id), "h" + std::to_string(id), true};
        if (id == kDefaultFigure || id == 20022) {
            f.code = "zj";
            f.folder = "zhangjiao";
            f.revive = false;
        } else if (id == 20008) {
            f.code = "gy";
            f.folder = "guanyu";
            f.revive = false;
        }
        figures.emplace(id, f);
    };
    addFigure(kDefaultFigure, "默认形象");
    addFigure(20008, "关羽");
    addFigure(20022, "张角");
    std::vector<json> sortedHeroes(heroes->begin(), heroes->end());
    // Sorted by hero id so that the name of a picture used by several heroes does not depend on
    // the order of the table: the hero with the lowest id names it.
    std::stable_sort(sortedHeroes.begin(), sortedHeroes.end(), [](const json& a, const json& b) {
        return a.value("id", int64_t(0)) < b.value("id", int64_t(0));
    });
    for (const json& hero : sortedHeroes) {
        // A hero without a whole-number picture id adds no figure.
        if (!hero.is_object() || !hero.contains("bigID") || !hero["bigID"].is_number_integer())
            continue;
        addFigure(hero["bigID"].get<int>(), hero.value("name", std::string()));
    }

    // Folds the figures into one entry per code; the files can revive if one of the figures
    // sharing them does.
    std::map<std::string, FigureFiles> codes;
    for (const auto& [id, f] : figures) {
        FigureFiles& c = codes[f.code];
        c.code = f.code;
        c.folder = f.folder;
        c.revive = c.revive || f.revive;
        // Figures come in id order, so 20000 reaches "zj" first; leaving it out lets 20022 name
        // the files.
        if (c.name.empty() && id != kDefaultFigure)
            c.name = f.describe;
    }
    // These extra files are registered with the figures' own below and listed in the entrance
    // row's "res" beside the entrance file.
    codes["zj"].entranceExtra = {"herores/zhangjiao/zj_1001"};
    codes["gy"].entranceExtra = {"herores/common/wuli_entrance_0"};

    // Declared ahead of the fonts in this function, so it is destroyed after them: a font must be
    // closed while SDL_ttf is still running.
    TtfSession ttf;
    if (!ttf.ok()) {
        result.error = std::string("SDL2_ttf did not start: ") + TTF_GetError();
        return result;
    }
    if (!Font(options.font, 16).usable()) {
        result.error = options.font + ": cannot be opened as a font (" + TTF_GetError() + ")";
        return result;
    }

    Pack pack(options, result);
    std::vector<ojson> effectRows;
    // Adds an effect row that also lists the files it needs. `res` is taken by value because the
    // suffix is appended to its entries in place.
    auto heroRow = [&](const std::string& key, const std::string& des, const std::string& file,
                       const std::string& movement, std::vector<std::string> res) {
        ojson row;
        row["key"] = key;
        row["des"] = des;
        row["armature"] = file + kExportJson;
        row["armaturename"] = movement;
        for (std::string& r : res)
            r += kExportJson;
        row["res"] = res;
        effectRows.push_back(row);
    };

    // Figures.
    for (const auto& [code, c] : codes) {
        const std::string dir = "herores/" + c.folder + "/";
        const std::string idle = dir + "f_" + code + "_i", entrance = dir + "f_" + code + "_e",
                          skill1 = dir + "f_" + code + "_s_0", skill2 = dir + "f_" + code + "_s_1";
        // For code "gy" this looks for "sound_gy1". Both skills of the figure use the key found,
        // as the event at frame 1 of their track.
        const std::string sound = soundKeys.count("sound_" + code + "1") ? "sound_" + code + "1" : "sound_hurt1";
        // Idle, hit, dodge, death and revive are movements of a single file, so their rows below
        // differ in the movement named and not in the armature. Entrance and the two skills have
        // files of their own.
        ArmatureFile idleFile{
            idle,
            80,
            140,
            true,
            {looped("idle", 30, 30), once("beiji", 10, 30), once("shanbi", 10, 30), once("die", 20, 30)}};
        if (c.revive)
            idleFile.movements.push_back(once("revive", 15, 30));
        if (!pack.armature(idleFile) || !pack.armature({entrance, 80, 140, true, {once("entrance", 30, 30)}}) ||
            !pack.armature({skill1, 80, 140, true, {once("skill_1", 24, 30, skillTrack(sound))}}) ||
            !pack.armature({skill2, 80, 140, true, {once("skill_2", 24, 30, skillTrack(sound))}}))
            return result;
        for (const std::string& extra : c.entranceExtra)
            if (!pack.armature({extra, 120, 60, false, {once("Animation1", 12, 20)}}))
                return result;
        // The entrance file comes first, then the extras: for "zj" the row lists f_zj_e and
        // zj_1001.
        std::vector<std::string> entranceRes{entrance};
        entranceRes.insert(entranceRes.end(), c.entranceExtra.begin(), c.entranceExtra.end());
        heroRow(code + "_f_entrance", c.name + " 出场", entrance, "entrance", entranceRes);
        heroRow(code + "_f_idle", c.name + " 待机", idle, "idle", {idle});
        heroRow(code + "_f_beiji", c.name + " 受击", idle, "beiji", {idle});
        heroRow(code + "_f_shanbi", c.name + " 闪避", idle, "shanbi", {idle});
        heroRow(code + "_f_die", c.name + " 死亡", idle, "die", {idle});
        heroRow(code + "_f_skill_1", c.name + " 技能1", skill1, "skill_1", {skill1});
        heroRow(code + "_f_skill_2", c.name + " 技能2", skill2, "skill_2", {skill2});
        if (c.revive)
            heroRow(code + "_f_revive", c.name + " 复活", idle, "revive", {idle});
    }

    // The files the skill effects spawn.
    size_t hit = 0;
    // Flights get a 60 x 30 box and no decoration; the others a 120 x 120 box and a "create_"
    // event at frame 2.
    for (const SpawnedFile& s : spawnedFiles()) {
        ArmatureFile a{s.file, s.flight ? 60 : 120, s.flight ? 30 : 120, false, {}};
        for (const std::string& m : s.movements) {
            std::vector<Event> events;
            if (!s.flight)
                events.push_back({2, std::string("create_") + kDecorations[hit % 2]});
            // "blow_10000" falls at frame 6 and other extra events at 9, all within the 12 frames
            // of the movement.
            for (const std::string& e : s.events)
                events.push_back({e == "blow_10000" ? 6 : 9, e});
            if (s.hurt)
                events.push_back({9, "hurt_"});
            // Puts the events in frame order whatever order the table lists them in. It has to be
            // stable: "blow_1" and "hurt_" share frame 9, and the blow stays ahead of the hurt.
            std::stable_sort(events.begin(), events.end(),
                             [](const Event& x, const Event& y) { return x.frame < y.frame; });
            a.movements.push_back(once(m, 12, 20, events));
        }
        // Counts only the files that are not flights, so the two decorations take turns over the
        // hits: the first gets 10001, the next 10002. Stepping once per file gives all movements
        // of a file the same one.
        hit += !s.flight;
        if (!pack.armature(a))
            return result;
        // Keyed by the path the effects name, for the skills' preload lists.
        heroRow(s.file, s.flight ? "技能飞行" : "技能受击", s.file, s.movements.front(), {s.file});
    }

    // Halos, buff animations and decorations.
    auto plainRow = [&](ojson key, const std::string& des, const std::string& file) {
        ojson row;
        row["key"] = key;
        row["des"] = des;
        row["armature"] = file + kExportJson;
        row["armaturename"] = "Animation1";
        effectRows.push_back(row);
        return effectRows.size() - 1;
    };
    for (int star = 1; star <= 6; ++star) {
        const std::string file = "animation/guanghuang/guanghuang_" + std::to_string(star);
        if (!pack.armature({file, 110, 24, false, {looped("Animation1", 30, 30)}}))
            return result;
        plainRow("guanghuang_" + std::to_string(star), std::to_string(star) + " 星光环", file);
    }
    // These keys are written as numbers, while those of the next loop are strings.
    for (int buff : {2, 3, 4, 5, 6, 10, 11, 12}) {
        const std::string file = "animation/buff/buff_" + std::to_string(buff);
        if (!pack.armature({file, 60, 60, false, {looped("Animation1", 20, 20)}}))
            return result;
        plainRow(buff, "buff " + std::to_string(buff), file);
    }
    for (const char* buff : {"20001", "20002"}) {
        const std::string file = std::string("animation/buff/buff_") + buff;
        if (!pack.armature({file, 60, 60, false, {looped("Animation1", 20, 20)}}))
            return result;
        plainRow(buff, std::string("buff ") + buff, file);
    }
    for (const char* decoration : kDecorations) {
        const std::string file = std::string("animation/skilleffect/decorate_") + decoration;
        if (!pack.armature({file, 70, 70, false, {once("Animation1", 10, 20)}}))
            return result;
        // The reference holds only until another row is added, so the extra fields are set at
        // once.
        ojson& row = effectRows[plainRow(decoration, std::string("装饰 ") + decoration, file)];
        row["layer"] = 2;
        row["x"] = 0;
        row["y"] = 40;
        row["zorder"] = 1;
        row["isfinishdestroy"] = true;
    }

    // The resource rows: those the pack does not make stay as they stand; those it makes keep the
    // textures an earlier copy named.
    std::map<std::string, json> earlier;
    for (const json& row : *resConfig)
        if (row.is_object() && row.contains("key") && row["key"].is_string())
            earlier[row["key"].get<std::string>()] = row;
    std::set<std::string> made;
    for (const std::string& file : pack.files())
        made.insert(file + kExportJson);
    std::vector<ojson> resRows;
    // Rows that are not objects or have no string key are kept too. The text round trip turns json
    // into ordered_json; the values stay, but the fields come out sorted by name, as json stores
    // them.
    for (const json& row : *resConfig)
        if (!row.is_object() || !row.contains("key") || !row["key"].is_string() ||
            !made.count(row["key"].get<std::string>()))
            resRows.push_back(ojson::parse(row.dump()));
    std::vector<std::string> textures;
    for (const std::string& file : pack.files()) {
        const std::string key = file + kExportJson;
        ojson row;
        row["key"] = key;
        row["restype"] = "ExportJson";
        // What a file gets without a usable earlier row: for "herores/guanyu/f_gy_i" the path
        // "herores/guanyu/" and the single texture "f_gy_i".
        std::string respath = folderOf(file);
        std::vector<std::string> res{baseName(file)};
        auto it = earlier.find(key);
        // Both fields must have the right type, or the defaults stand; path and texture names are
        // taken together, since the names mean nothing under another folder. An earlier row with
        // an empty list keeps it, and then no texture is made for the file.
        if (it != earlier.end() && it->second.contains("respath") && it->second["respath"].is_string() &&
            it->second.contains("res") && it->second["res"].is_array()) {
            respath = it->second["respath"].get<std::string>();
            res.clear();
            for (const json& r : it->second["res"])
                if (r.is_string())
                    res.push_back(r.get<std::string>());
        }
        row["respath"] = respath;
        row["res"] = res;
        row["animation_name"] = baseName(file);
        resRows.push_back(row);
        for (const std::string& r : res)
            textures.push_back(respath + r + ".png");
    }
    // Several rows may name one texture. Without this its picture would be written again and
    // listed twice in the result.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    // Each texture with its sheet (the preloader adds the sheet of every texture it loads): one
    // frame, the whole texture.
    for (const std::string& texture : textures) {
        // A small square of one colour does for any texture, and the sheet has to be given the
        // same 8 x 8 size.
        Canvas canvas(8, 8);
        canvas.fill(0, 0, 8, 8, colourOf(texture));
        if (!pack.writePng("res/" + texture, canvas) || !pack.sheet(texture, 8, 8))
            return result;
    }
    // Only now do the armature texts hold their sheets, so this must stay after the texture loop.
    if (!pack.writeArmatures())
        return result;

    // The figure table.
    std::vector<ojson> frameRows;
    // One row per picture id, naming effect rows by the keys heroRow() was given above. Ids 20000
    // and 20022 list the same keys, as they share a code.
    for (const auto& [id, f] : figures) {
        ojson list;
        for (const char* kind : {"entrance", "idle", "shanbi", "behit", "skill_1", "skill_2", "die"}) {
            // The table calls the action "behit" but the effect row and movement are "beiji":
            // figure 20008 has "behit": "gy_f_beiji". The other kinds are used unchanged.
            const std::string action = std::string(kind) == "behit" ? "beiji" : kind;
            list[kind] = f.code + "_f_" + action;
        }
        // Listed under the same condition as the row itself, so no figure names a revive effect
        // that was not made.
        if (f.revive)
            list["revive"] = f.code + "_f_revive";
        ojson row;
        row["id"] = id;
        row["describe"] = f.describe;
        row["headicon"] = "heroicon0_small.png";
        row["actionlist"] = list;
        frameRows.push_back(row);
    }
    if (!pack.write("src/config/EffectConfig.json", rowsText(effectRows)) ||
        !pack.write("src/config/ResConfig.json", rowsText(resRows)) ||
        !pack.write("src/config/ResFrameIcon.json", rowsText(frameRows)))
        return result;

    // The battlefield layouts.
    const char* font = "font/simhei.ttf";
    // The layouts are parsed and dumped again instead of being written as typed: a slip in the
    // text throws here, and the output gets an even indentation with the fields in the order
    // given.
    const std::string roleHp = ojson::parse(R"({
  "designSize": [90, 14],
  "root": {"type": "Node", "name": "role_hp", "children": [
    {"type": "Panel", "name": "hp_bg", "size": [90, 14], "anchor": [0.5, 0.5], "bgColorType": "solid",
     "bgColor": "#201010", "bgOpacity": 200},
    {"type": "LoadingBar", "name": "hp", "size": [84, 8], "image": "ui_image/battle/hp_bar.png", "percent": 100,
     "direction": "left"}]}
})")
                                   .dump(2);
    // The length stands in three places that have to change together: the timeline's duration, the
    // animation's end and the frame of the "Finish" event, 60 here and 48 in the two layouts below
    // that have a timeline.
    const std::string skillPrompt = ojson::parse(std::string(R"({
  "designSize": [240, 40],
  "root": {"type": "Node", "name": "skillprompt", "children": [
    {"type": "Node", "name": "actionnode", "children": [
      {"type": "Panel", "name": "skill_bg", "size": [220, 36], "anchor": [0.5, 0.5], "bgColorType": "solid",
       "bgColor": "#000000", "bgOpacity": 150},
      {"type": "Text", "name": "skillname", "text": "", "font": ")") +
                                                 font + R"(", "fontSize": 24,
       "textColor": "#ffe08a"}]}]},
  "timeline": {"duration": 60, "speed": 1, "animations": [{"name": "show", "start": 0, "end": 60}],
               "events": [{"frame": 60, "text": "Finish"}]}
})")
                                        .dump(2);
    // The name starts empty and invisible, so nothing shows until both are set.
    const std::string roleName = ojson::parse(std::string(R"({
  "designSize": [160, 30],
  "root": {"type": "Node", "name": "role_name", "children": [
    {"type": "Text", "name": "rolename", "text": "", "font": ")") +
                                              font + R"(", "fontSize": 22,
     "textColor": "#ffffff", "visible": false}]}
})")
                                     .dump(2);
    // The value node is empty and the type image hidden and without a picture; both are there to
    // be filled by name.
    const std::string hurtPrompt = ojson::parse(R"({
  "designSize": [200, 80],
  "root": {"type": "Node", "name": "hurtprompt", "children": [
    {"type": "Node", "name": "shownode", "children": [
      {"type": "Node", "name": "hurtvaluse"},
      {"type": "ImageView", "name": "hurttype", "visible": false}]}]},
  "timeline": {"duration": 48, "speed": 1, "animations": [{"name": "float", "start": 0, "end": 48}],
               "events": [{"frame": 48, "text": "Finish"}]}
})")
                                       .dump(2);
    const std::string bufAdd = ojson::parse(std::string(R"({
  "designSize": [200, 40],
  "root": {"type": "Node", "name": "bufaddeffect", "children": [
    {"type": "Node", "name": "actionnode", "children": [
      {"type": "Text", "name": "des", "text": "", "font": ")") +
                                            font + R"(", "fontSize": 22,
       "textColor": "#ffe08a"}]}]},
  "timeline": {"duration": 48, "speed": 1, "animations": [{"name": "float", "start": 0, "end": 48}],
               "events": [{"frame": 48, "text": "Finish"}]}
})")
                                   .dump(2);
    if (!pack.write("res/ui_instance/battlefield/role_hp.json", roleHp + "\n") ||
        !pack.write("res/ui_instance/battlefield/bufaddeffect.json", bufAdd + "\n") ||
        !pack.write("res/ui_instance/battlefield/skillprompt.json", skillPrompt + "\n") ||
        !pack.write("res/ui_instance/battlefield/role_name.json", roleName + "\n") ||
        !pack.write("res/ui_instance/battlefield/hurtprompt.json", hurtPrompt + "\n"))
        return result;
    // The same 84 x 8 as the "hp" loading bar in role_hp, so the picture is shown unscaled. The
    // second fill lays a lighter strip over the first two rows.
    Canvas bar(84, 8);
    bar.fill(0, 0, 84, 8, Rgb{40, 200, 60});
    bar.fill(0, 0, 84, 2, Rgb{150, 240, 150});
    if (!pack.writePng("res/ui_image/battle/hp_bar.png", bar))
        return result;

    // The screen-edge particle.
    if (!pack.write("res/particle/effect_shake.json", ojson::parse(R"({
  "version": 1, "duration": 0.5, "emissionRate": 60, "life": 0.4, "lifeVariance": 0.1, "additive": true,
  "maxParticles": 40, "speed": 220, "speedVariance": 60, "angle": 0, "angleVariance": 25,
  "gravity": [0, -100], "startSize": 14, "endSize": 2, "startColor": "#ffd890ff", "endColor": "#ff602000",
  "positionType": "grouped"
})")
                                                              .dump(2) +
                                                          "\n"))
        return result;

    // The number fonts: twelve cells from "." ("+", "-", then the digits).
    struct NumberFont {
        const char* file;
        // The cell width is the same for all twelve glyphs of a font; whatever reads the picture
        // has to use the same width and the height of 64.
        int cellW;
        Rgb colour;
    };
    Font digits(options.font, 52);
    for (const NumberFont& nf : {NumberFont{"res/font/number_red.png", 41, Rgb{255, 60, 40}},
                                 NumberFont{"res/font/number_blue.png", 33, Rgb{70, 200, 255}},
                                 NumberFont{"res/font/number_critical.png", 41, Rgb{255, 190, 30}}}) {
        // A character's cell is its code less that of ".": "7" is 55 - 46 = 9, which in the
        // 41-wide font starts at x = 369 and is drawn around 389. "+" and "-" thus stand in the
        // cells of "." and "/".
        Canvas canvas(nf.cellW * 12, 64);
        const char* glyphs[12] = {"+", "-", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 12; ++i)
            digits.centred(canvas, glyphs[i], nf.cellW * i + nf.cellW / 2, 32, nf.colour);
        if (!pack.writePng(nf.file, canvas))
            return result;
    }

    // The battle UI sheet: the hurt-prompt words and the idle bar's claimable award box.
    Font words(options.font, 34);
    // The drawing positions and the frames in the JSON below are matched by hand. The two words
    // are centred in 120 x 50 cells, at x = 60 and 180, and the box fills the 80 x 80 cell from x
    // = 240 with a margin of four pixels. Moving one means changing the other.
    Canvas sheet(320, 80);
    words.centred(sheet, "暴击", 60, 25, Rgb{255, 200, 40});
    words.centred(sheet, "闪避", 180, 25, Rgb{230, 230, 230});
    sheet.fill(244, 4, 72, 72, Rgb{200, 150, 40});
    sheet.fill(252, 30, 56, 8, Rgb{120, 70, 20});
    words.centred(sheet, "领", 280, 54, Rgb{255, 245, 200});
    if (!pack.writePng("res/ui_image/battle/battle_ui.png", sheet) ||
        !pack.write("res/ui_image/battle/battle_ui.json", R"({
  "texture": "battle_ui.png",
  "frames": {
    "ui_image/battle/battle_ui/hurtprompt_0.png": [0, 0, 120, 50],
    "ui_image/battle/battle_ui/hurtprompt_1.png": [120, 0, 120, 50],
    "ui_image/battle/battle_ui/awardbox_get.png": [240, 0, 80, 80]
  }
}
)"))
        return result;

    // A short silence for every file the sound tables name (the effects' "name", the musics'
    // "file"), so that no sound of the game is missing: MPEG-1 layer III frames at 128 kbit/s and
    // 44.1 kHz whose side information and data are all zero.
    std::set<std::string> soundFiles;
    // A set, so a file named by several rows, or by both tables, is written once.
    for (const auto& [rows, field] : {std::pair{&*sounds, "name"}, std::pair{&*musics, "file"}})
        for (const json& row : *rows)
            if (row.is_object() && row.contains(field) && row[field].is_string())
                soundFiles.insert(row[field].get<std::string>());
    std::string silence;
    for (int frame = 0; frame < 12; ++frame) {
        // The length of one frame without padding: 144 * 128000 / 44100, rounded down to 417
        // bytes. A frame holds 1152 samples, so twelve of them last about 0.31 seconds.
        std::string bytes(417, '\0');
        bytes[0] = char(0xFF);
        bytes[1] = char(0xFB);
        bytes[2] = char(0x90);
        silence += bytes;
    }
    for (const std::string& file : soundFiles) {
        // Normalizing first moves any ".." that is left in a relative path to its front, so
        // looking at the first part is enough: "sound/../../x.mp3" becomes "../x.mp3" and is
        // refused, while "a/../x.mp3" becomes "x.mp3" and passes.
        const fs::path name = fs::path(file).lexically_normal();
        if (name.empty() || name.is_absolute() || *name.begin() == "..") {
            result.error = file + ": a sound file name that is not a place under the bundle's res/";
            return result;
        }
        // The same bytes are written whatever the file's extension; generic_string() keeps forward
        // slashes in the listed path on each platform.
        if (!pack.write("res/" + name.generic_string(), silence))
            return result;
    }

    // Files were noted in the order they were written; sorting makes the list independent of the
    // steps above.
    std::sort(result.files.begin(), result.files.end());
    return result;
}

} // namespace battlepack
