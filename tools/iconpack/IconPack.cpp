/*
 * Turns the game's tables into placeholder pictures: every icon, card frame and portrait the
 * resource rows name, plus fixed lists of formation, layout and login pictures. Control runs
 * through generate(): readTables() loads and indexes the rows, Collector decides which pictures
 * exist and how each is labelled and coloured, draw() paints them, and pack() with sheetText()
 * lays the small ones out in atlases. Large portraits and frames become single image files
 * instead. A failing step puts its message in Result::error and ends the run, leaving on disk what
 * was already written. Fonts needs a running TTF session around its whole life.
 */
#include "tools/iconpack/IconPack.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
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

namespace iconpack {

namespace {

using packcommon::Canvas;
using packcommon::readArray;
using packcommon::Rgb;
using packcommon::savePng;
using packcommon::TtfSession;

using nlohmann::json;
namespace fs = std::filesystem;

// How a picture is drawn, and its size.
enum class Style {
    Icon,      // 96 x 96: a dark tile in the colour's border with the name and a caption
    CardFrame, // 110 x 110: the small card frame, open in the middle
    CardGuide, // 110 x 110: the small frame's overlay, corner marks
    Portrait,  // 300 x 420: the large portrait, a tall tile with the name
    BigFrame,  // 300 x 420: the large card frame, open in the middle
    Formation, // 96 x 96: a formation's picture, its open cells marked on the 3 x 3 grid
};

struct Size {
    int w, h;
};

// The one source of a style's dimensions: draw() sizes the canvas by it, pack() reserves the space
// and sheetText() writes the frame rectangle, so the three agree as long as none of them uses
// other numbers.
Size sizeOf(Style style) {
    switch (style) {
    case Style::Icon:
    case Style::Formation:
        return {96, 96};
    case Style::CardFrame:
    case Style::CardGuide:
        return {110, 110};
    case Style::Portrait:
    case Style::BigFrame:
        return {300, 420};
    }
    // Not reached for any enumerator; it only gives the function a value after the switch. A new
    // style needs a case above, or its canvas would be 0 x 0.
    return {0, 0};
}

// Separates pictures saved under their own path from those placed in an atlas. Collector uses it
// to choose the set for duplicates and generate() to choose the way of writing, so both must ask
// the same question.
bool isImageFile(Style style) {
    return style == Style::Portrait || style == Style::BigFrame;
}

// One picture to draw, with everything draw() needs, so that no table row is looked at again after
// collecting. For styles that are image files, atlas is ignored.
struct Picture {
    std::string name; // the sprite frame's name, or the image file's path
    Style style = Style::Icon;
    // Indexes the grades array directly when no colour is set, so whoever fills it must clamp to 1
    // to 6 first.
    int grade = 1;                    // quality grade 1 to 6: the colour
    std::string label, caption, note; // a formation's note: its open cells, as digits
    size_t atlas = 0;                 // sprite frames: index into atlasImages()
    std::optional<Rgb> colour;        // drawn in this colour instead of the grade's
};

// The values are positions in atlasImages(); the order here and there must change together, or
// frames land in another atlas's sheet.
enum Atlas : size_t { kHeros, kSkills, kEquip, kGoods, kFormations };

// ---------------------------------------------------------------- the tables

int64_t intField(const json& row, const char* field, int64_t fallback = 0) {
    auto it = row.find(field);
    if (it == row.end())
        return fallback;
    if (it->is_number_integer())
        return it->get<int64_t>();
    if (it->is_string()) { // a skill's icon may be numeric text
        try {
            // stoll reads leading digits and ignores what follows, so "50012" gives 50012. Text
            // without a leading number, or one too large, throws and ends at the fallback below.
            return std::stoll(it->get<std::string>());
        } catch (...) {
        }
    }
    return fallback;
}

// A missing field and one that is not text both read as empty, which the callers take as "this row
// names nothing here".
std::string textField(const json& row, const char* field) {
    auto it = row.find(field);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Rows sorted by id, so that "the first template" means the lowest id.
std::vector<json> byId(const json& rows) {
    std::vector<json> sorted(rows.begin(), rows.end());
    // A stable sort keeps rows with equal ids in file order, so the emplace calls that keep the
    // first row give the same result on each run.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const json& a, const json& b) { return intField(a, "id") < intField(b, "id"); });
    return sorted;
}

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Named {
    std::string name;
    int grade = 1;
};

// The tables reduced to what labelling needs. The maps are keyed by the number an icon row's id is
// matched with: bigID for roles, the icon field for equipment and skills, the row's own id for
// professions.
struct Tables {
    std::vector<json> resId;
    // Seven entries so that a grade is its own index; entry 0 stays zero and is not filled by
    // readTables().
    std::array<Rgb, 7> grades{}; // 1 to 6
    std::map<int64_t, Named> roles, equipIcons, skillIcons, professions;
    struct Formation {
        std::string image, name;
        int64_t id = 0;
        std::string openCells; // the open cells 1 to 9, as digits
    };
    std::vector<Formation> formations; // by formation id
};

// Reads all six files before indexing any, so on a read failure t is left as it was. A missing or
// malformed quality colour also fails, since every graded picture depends on it.
bool readTables(const fs::path& src, Tables& t, std::string& error) {
    std::optional<json> resId, heroes, equip, skills, occu, formations;
    // The first file that cannot be read is the one reported.
    if (!(resId = readArray(src / "config/ResIDConfig.json", error)) ||
        !(heroes = readArray(src / "public/heroConfig.json", error)) ||
        !(equip = readArray(src / "public/EquipConfig.json", error)) ||
        !(skills = readArray(src / "public/SkillConfig.json", error)) ||
        !(occu = readArray(src / "public/OccuCfg.json", error)) ||
        !(formations = readArray(src / "public/formationConfig.json", error)))
        return false;
    t.resId = byId(*resId);
    for (int grade = 1; grade <= 6; ++grade) {
        // Grade g has its colour in the row with id 200 + g, so grade 3 comes from row 203.
        auto row = std::find_if(t.resId.begin(), t.resId.end(),
                                [&](const json& r) { return intField(r, "id") == 200 + grade; });
        // Null when the row is absent or has no colour field, so that both cases meet in the
        // single check below.
        const json* color = row != t.resId.end() && row->contains("color") ? &(*row)["color"] : nullptr;
        // Dereferences color and indexes it without checks of its own; it may only be called after
        // the null, array and size tests, which the short-circuit order below ensures.
        const auto channel = [&](size_t i) {
            return (*color)[i].is_number_integer() && (*color)[i].get<int64_t>() >= 0 &&
                   (*color)[i].get<int64_t>() <= 255;
        };
        if (!color || !color->is_array() || color->size() < 3 || !channel(0) || !channel(1) || !channel(2)) {
            error = "ResIDConfig has no quality colour row " + std::to_string(200 + grade);
            return false;
        }
        // The casts lose nothing, because channel() has limited each value to 0 to 255.
        t.grades[grade] = {uint8_t((*color)[0].get<int>()), uint8_t((*color)[1].get<int>()),
                           uint8_t((*color)[2].get<int>())};
    }
    // Keeps table values usable as an index into grades: a star of 0 becomes 1 and a quality of 9
    // becomes 6.
    auto clampGrade = [](int64_t g) { return int(std::clamp<int64_t>(g, 1, 6)); };
    // emplace leaves an existing key alone, so where several heroes share a bigID the one with the
    // lowest id gives the name and grade.
    for (const json& h : byId(*heroes))
        t.roles.emplace(intField(h, "bigID"), Named{textField(h, "name"), clampGrade(intField(h, "star", 1))});
    // An equipment icon is shared by the piece and its fragment: the piece names it.
    for (const json& e : byId(*equip)) {
        Named n{textField(e, "name"), clampGrade(intField(e, "quality", 1))};
        // When the icon is already known, it points at the earlier entry. A fragment stored first
        // is replaced by the piece that follows; a piece stored first stays when the fragment
        // comes.
        auto [it, added] = t.equipIcons.emplace(intField(e, "icon"), n);
        if (!added && endsWith(it->second.name, "碎片") && !endsWith(n.name, "碎片"))
            it->second = n;
    }
    // Only the icon and name of a skill are read, so all skills get the fixed grade 3.
    for (const json& s : byId(*skills))
        t.skillIcons.emplace(intField(s, "icon"), Named{textField(s, "name"), 3});
    for (const json& o : byId(*occu))
        t.professions.emplace(intField(o, "id"), Named{textField(o, "name"), 1});
    // Formations share pictures: the first formation of a picture names it.
    for (const json& f : byId(*formations))
        if (const std::string image = textField(f, "image"); !image.empty()) {
            // The cells are kept as characters in table order: an Openpos of [2, 5, 8] becomes
            // "258". Entries that are not integers from 1 to 9 are left out.
            std::string open;
            for (const json& c : f.value("Openpos", json::array()))
                if (c.is_number_integer() && c.get<int>() >= 1 && c.get<int>() <= 9)
                    open += char('0' + c.get<int>());
            // Every formation with an image is kept here, including repeats; the later ones of a
            // shared picture are dropped in Collector::add().
            t.formations.push_back({image, textField(f, "name"), intField(f, "id"), open});
        }
    return true;
}

// ---------------------------------------------------------------- what the table names

std::string number(int64_t n) {
    return std::to_string(n);
}

// Walks the tables once and builds the list of distinct pictures. It keeps a reference to the
// tables, which must outlive it, and generate() holds pointers into its list, so collect() must
// not run again while those are in use.
class Collector {
public:
    explicit Collector(const Tables& t) : t_(t) {}

    bool collect(std::string& error) {
        for (const json& row : t_.resId)
            if (!addRow(row, error))
                return false;
        // The pictures the icons show when a template or its row is missing.
        add({"icon/heros/heroicon0_small.png", Style::Icon, 1, "武将", "无", "", kHeros});
        add({"icon/equip/equip_10001.png", Style::Icon, 1, "装备", "无", "", kEquip});
        add({"icon/heros_big/heroicon0_big.png", Style::Portrait, 1, "武将", "无", "", 0});
        // The formation pictures the formation icons load, under "icon/formations/".
        for (const Tables::Formation& f : t_.formations)
            add({"icon/formations/" + f.image, Style::Formation, 2, f.name.empty() ? "阵型" : f.name,
                 "阵型" + number(f.id), f.openCells, kFormations});
        return true;
    }
    const std::vector<Picture>& pictures() const { return pictures_; }

private:
    // The atlas of a row's sprite frames, by its id.
    static std::optional<size_t> atlasOf(int64_t id) {
        // The id ranges do not overlap, so the order of these tests is free. A new range must also
        // get a label in describe(), or its icons show the plain description or number.
        if ((id > 100 && id < 200) || (id >= 1000 && id < 2000) || (id >= 4000 && id < 5000) ||
            (id >= 20000 && id < 30000))
            return kHeros;
        if ((id >= 3000 && id < 4000) || (id >= 50000 && id < 60000))
            return kSkills;
        if ((id >= 6000 && id < 7000) || (id >= 30000 && id < 40000))
            return kEquip;
        if ((id >= 2000 && id < 3000) || (id >= 40000 && id < 50000))
            return kGoods;
        // No atlas is not yet an error; addRow() fails only if such a row also names a sprite
        // frame.
        return std::nullopt;
    }

    // The currencies' icons in their own metals, so that a price's currency tells itself apart
    // whatever its label: silver, yuanbao and tokens.
    static std::optional<Rgb> currencyColour(int64_t id) {
        // An empty result lets draw() fall back on the grade's colour, so ids outside this list
        // need no entry.
        switch (id) {
        case 2001:
            return Rgb{200, 202, 214};
        case 2002:
            return Rgb{230, 186, 40};
        case 2004:
            return Rgb{150, 80, 210};
        default:
            return std::nullopt;
        }
    }

    // The label and grade of a row's icon.
    Named describe(const json& row, int64_t id) const {
        const std::string text = textField(row, "describe");
        // Looks a name up and uses the fallback both when the key is missing and when the table's
        // name is empty, so a label from here is not blank. The fallback brings its own grade.
        auto from = [&](const std::map<int64_t, Named>& names, int64_t key, const std::string& fallback, int grade) {
            auto it = names.find(key);
            return it != names.end() && !it->second.name.empty() ? it->second : Named{fallback, grade};
        };
        if (id >= 20000 && id < 30000)
            return from(t_.roles, id, "角色", 1);
        if (id >= 30000 && id < 40000)
            return from(t_.equipIcons, id, "装备", 1);
        if (id >= 50000 && id < 60000)
            return from(t_.skillIcons, id, "技能", 3);
        // Profession icons are offset by 1000: row 1003 takes the name of profession 3.
        if (id >= 1000 && id < 2000)
            return from(t_.professions, id - 1000, "职业" + number(id - 1000), 1);
        // The grade follows the id, so row 3002 has grade 2 and row 3009 is held at 6; the label
        // keeps the unclamped number.
        if (id >= 3000 && id < 4000)
            return {"技能书" + number(id - 3000), int(std::clamp<int64_t>(id - 3000, 1, 6))};
        if (id >= 4000 && id < 5000) {
            static const std::map<int64_t, std::string> factions = {{4001, "魏"}, {4002, "蜀"}, {4003, "吴"}};
            auto f = factions.find(id);
            // The row's own text goes first, then the known faction, then a numbered label, so a
            // faction id not listed still gets something to show.
            return {!text.empty() ? text : f != factions.end() ? f->second : "势力" + number(id - 4000), 1};
        }
        if (id >= 2000 && id < 3000)
            return {!text.empty() ? text : "奖励" + number(id - 2000), 5};
        if (id >= 40000 && id < 50000)
            return {!text.empty() ? text : "道具" + number(id - 40000), 1};
        return {!text.empty() ? text : number(id), 1};
    }

    // Adds all pictures one row names. Returns false only when the row names a sprite frame but
    // its id belongs to no atlas; a row that names nothing succeeds without adding.
    bool addRow(const json& row, std::string& error) {
        const int64_t id = intField(row, "id");
        const std::optional<size_t> atlas = atlasOf(id);
        // Handles one sprite-frame field. An empty field counts as success, so the chained calls
        // below go on to the next field; error is set before the false that stops them.
        auto frame = [&](const char* field, Style style, int grade, std::string label, std::string caption) {
            const std::string name = textField(row, field);
            if (name.empty())
                return true;
            if (!atlas) {
                error = "ResIDConfig row " + number(id) + " names the sprite frame " + name + ", which no atlas holds";
                return false;
            }
            add({name, style, grade, std::move(label), std::move(caption), "", *atlas, currencyColour(id)});
            return true;
        };
        // These rows carry their grade in the id, 104 being grade 4, and anything above 106 is
        // held at 6. They return here because describe() has no use for them: frames are drawn
        // without text.
        if (id > 100 && id < 200) { // card frames by star or quality
            const int grade = int(std::clamp<int64_t>(id - 100, 1, 6));
            if (const std::string big = textField(row, "frameImage"); !big.empty())
                add({big, Style::BigFrame, grade, "", "", "", 0});
            return frame("smallFrameImage", Style::CardFrame, grade, "", "") &&
                   frame("smallFrameImageGuide", Style::CardGuide, grade, "", "");
        }
        if (id > 200 && id < 300)
            return true; // quality colours: no pictures
        const Named named = describe(row, id);
        if (const std::string big = textField(row, "bigiconImage"); !big.empty())
            add({big, Style::Portrait, named.grade, named.name, number(named.grade) + "星", number(id), 0});
        // Several fields may name the same frame; add() then keeps the first, so the caption for
        // "frame" appears only when that name was not used by an earlier field or row.
        return frame("smelliconImage", Style::Icon, named.grade, named.name, number(id)) &&
               frame("icon", Style::Icon, named.grade, named.name, number(id)) &&
               frame("bigIcon", Style::Icon, named.grade, named.name, number(id)) &&
               frame("frame", Style::Icon, named.grade, named.name, "框");
    }

    // The first row that names a picture draws it.
    void add(Picture p) {
        // Files and sprite frames have separate sets, because a path and a frame name may be
        // spelled alike and still be two outputs.
        auto& seen = isImageFile(p.style) ? files_ : frames_;
        // The name is copied into the set before the picture is moved from; turning the two steps
        // round would insert an emptied name.
        if (seen.insert(p.name).second)
            pictures_.push_back(std::move(p));
    }

    const Tables& t_;
    std::vector<Picture> pictures_;
    std::set<std::string> files_, frames_;
};

// ---------------------------------------------------------------- drawing

Rgb scaled(Rgb c, int num, int den) {
    // Darkens by num/den in whole numbers, rounding down: 200 at 1/4 gives 50. The products are
    // computed as int, so they do not wrap in eight bits; num must not exceed den.
    return {uint8_t(c.r * num / den), uint8_t(c.g * num / den), uint8_t(c.b * num / den)};
}
// Moves each channel num/den of its distance to 255: 100 at 1/2 becomes 100 + 77 = 177. With num
// no larger than den it cannot pass 255.
Rgb towardWhite(Rgb c, int num, int den) {
    auto up = [&](uint8_t v) { return uint8_t(v + (255 - v) * num / den); };
    return {up(c.r), up(c.g), up(c.b)};
}

// Opens the font file once per size and owns the handles until destruction. The many size trials
// in centred() make the cache worthwhile.
class Fonts {
public:
    explicit Fonts(std::string file) : file_(std::move(file)) {}
    ~Fonts() {
        for (auto& [size, font] : fonts_)
            TTF_CloseFont(font);
    }
    // Not copyable, because two copies would close the same handles.
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* at(int size) {
        auto it = fonts_.find(size);
        if (it != fonts_.end())
            return it->second;
        TTF_Font* font = TTF_OpenFont(file_.c_str(), size);
        // A failed open is stored as null as well, so that size is not tried again; callers have
        // to test the pointer.
        fonts_[size] = font;
        return font;
    }
    bool usable() { return at(16) != nullptr; }

    // Draws `text` centred on (cx, cy), as large as `maxSize` allows within `maxWidth`.
    void centred(Canvas& canvas, const std::string& text, int cx, int cy, int maxSize, int maxWidth, Rgb colour) {
        if (text.empty())
            return;
        // Steps down from maxSize one at a time until the text fits the width. Height is not
        // tested, and at size 8 the search stops, so a very long text is drawn at 8 even if it is
        // wider than maxWidth.
        int size = maxSize, w = 0, h = 0;
        for (; size > 8; --size)
            if (TTF_Font* f = at(size); f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w <= maxWidth)
                break;
        TTF_Font* font = at(size);
        // Rendered in white because only the alpha is used: the colour is applied in the blend
        // below. A null at any stage passes down the chain and the text is simply not drawn.
        SDL_Surface* glyphs =
            font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform,
        // which is why the alpha can be read at offset 3.
        SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            const int x0 = cx - rgba->w / 2, y0 = cy - rgba->h / 2;
            SDL_LockSurface(rgba);
            const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
            // The whole shadow is laid down before any text, so the shadow of one glyph cannot
            // darken its neighbour.
            for (int pass = 0; pass < 2; ++pass) { // a shadow, then the text
                // The shadow grows with the text: 2 pixels at size 28, 5 at size 72, and at least
                // 1 at small sizes.
                const int off = pass == 0 ? std::max(1, size / 14) : 0;
                for (int y = 0; y < rgba->h; ++y)
                    for (int x = 0; x < rgba->w; ++x) {
                        // Rows are stepped by pitch, not by width times four, since a surface may
                        // pad its rows.
                        const int a = pixels[size_t(y) * rgba->pitch + size_t(x) * 4 + 3];
                        canvas.blend(x0 + x + off, y0 + y + off, pass == 0 ? Rgb{0, 0, 0} : colour,
                                     pass == 0 ? a * 3 / 4 : a);
                    }
            }
            SDL_UnlockSurface(rgba);
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(glyphs);
    }

private:
    std::string file_;
    std::map<int, TTF_Font*> fonts_;
};

// Paints one picture on a fresh canvas of its style's size. Later calls cover earlier ones, so
// each case goes from background to border to text.
Canvas draw(const Picture& p, const std::array<Rgb, 7>& grades, Fonts& fonts) {
    const Size size = sizeOf(p.style);
    const Rgb c = p.colour.value_or(grades[p.grade]);
    Canvas out(size.w, size.h);
    const Rgb white{255, 255, 255};
    switch (p.style) {
    case Style::Formation: {
        // The grid as the formation screen numbers it, front row at the top; open cells lit.
        out.fill(0, 0, size.w, size.h, scaled(c, 1, 4));
        out.border(0, 0, size.w, size.h, 3, c);
        // The grid is 3 x 16 + 2 x 4 = 56 pixels wide, so left is 20. With top at 8 it ends at 64,
        // which leaves the lower third for the label.
        constexpr int cell = 16, gap = 4, left = (96 - 3 * cell - 2 * gap) / 2, top = 8;
        for (int k = 1; k <= 9; ++k) {
            // Cells count along the row: k = 6 is column 2, row 1, which puts it at x = 20 + 40 =
            // 60 and y = 8 + 20 = 28.
            const int x = left + (k - 1) % 3 * (cell + gap), y = top + (k - 1) / 3 * (cell + gap);
            const bool open = p.note.find(char('0' + k)) != std::string::npos;
            out.fill(x, y, cell, cell, open ? towardWhite(c, 1, 2) : scaled(c, 2, 5));
        }
        fonts.centred(out, p.label, size.w / 2, size.h - 14, 18, size.w - 10, white);
        break;
    }
    case Style::Icon:
        out.fill(0, 0, size.w, size.h, scaled(c, 1, 4));
        out.fill(4, 4, size.w - 8, size.h / 2 - 4, scaled(c, 2, 5));
        out.border(0, 0, size.w, size.h, 4, c);
        fonts.centred(out, p.label, size.w / 2, size.h * 2 / 5, 28, size.w - 12, white);
        fonts.centred(out, p.caption, size.w / 2, size.h - 17, 15, size.w - 12, towardWhite(c, 1, 2));
        break;
    // Nothing is filled, since the middle must let the card show through. The last border darkens
    // the outermost pixel of the first one and so has to come after it.
    case Style::CardFrame:
        out.border(0, 0, size.w, size.h, 7, c);
        out.border(7, 7, size.w - 14, size.h - 14, 1, towardWhite(c, 1, 2));
        out.border(0, 0, size.w, size.h, 1, scaled(c, 1, 2));
        break;
    case Style::CardGuide: {
        const Rgb light = towardWhite(c, 2, 3);
        const int len = 24, t = 3, in = 3;
        // The low bit of corner selects right, the high bit bottom. Corner 3 has its box at (83,
        // 83), with both bars pushed to the outer edges at 104, so every mark is an L that opens
        // toward the centre.
        for (int corner = 0; corner < 4; ++corner) {
            const int x = corner % 2 ? size.w - in - len : in, y = corner / 2 ? size.h - in - len : in;
            out.fill(x, corner / 2 ? size.h - in - t : in, len, t, light);
            out.fill(corner % 2 ? size.w - in - t : in, y, t, len, light);
        }
        break;
    }
    case Style::Portrait:
        out.fill(0, 0, size.w, size.h, scaled(c, 1, 5));
        out.fill(10, 10, size.w - 20, size.h * 3 / 5, scaled(c, 2, 5));
        out.border(0, 0, size.w, size.h, 10, c);
        out.border(18, 18, size.w - 36, size.h - 36, 2, towardWhite(c, 1, 2));
        fonts.centred(out, p.label, size.w / 2, size.h * 2 / 5, 72, size.w - 48, white);
        // Placed 70 pixels under the label's centre, 168 + 70 = 238, which clears a label at its
        // largest size of 72.
        fonts.centred(out, p.caption, size.w / 2, size.h * 2 / 5 + 70, 32, size.w - 48, towardWhite(c, 1, 2));
        fonts.centred(out, p.note, size.w / 2, size.h - 44, 26, size.w - 48, towardWhite(c, 1, 2));
        break;
    case Style::BigFrame:
        out.border(0, 0, size.w, size.h, 14, c);
        out.border(14, 14, size.w - 28, size.h - 28, 2, towardWhite(c, 1, 2));
        out.border(0, 0, size.w, size.h, 2, scaled(c, 1, 2));
        break;
    }
    return out;
}

// ---------------------------------------------------------------- writing

bool saveText(const std::string& text, const fs::path& path, std::string& error) {
    // The result of creating the folder is not examined; if it failed, the stream below does not
    // open and the error is reported there.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Binary mode stops line ends from being translated, so the same text gives the same bytes on
    // every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.good()) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

// A picture's position in its atlas. The pointer is borrowed from the Collector's list and not
// owned.
struct Placed {
    const Picture* picture;
    int x, y;
};

// Shelves of the tallest pictures first, each in name order, two pixels apart so that filtering
// never samples a neighbour.
std::vector<Placed> pack(std::vector<const Picture*> items, int maxWidth, int& width, int& height) {
    // Names are unique among sprite frames, so height and then name give one definite order, and
    // the layout does not depend on the order of the table rows.
    std::sort(items.begin(), items.end(), [](const Picture* a, const Picture* b) {
        const int ha = sizeOf(a->style).h, hb = sizeOf(b->style).h;
        return ha != hb ? ha > hb : a->name < b->name;
    });
    constexpr int kGap = 2;
    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0;
    width = height = 0;
    for (const Picture* p : items) {
        const Size s = sizeOf(p->style);
        // The x > 0 test lets a picture wider than maxWidth stand alone instead of opening an
        // empty shelf first. With a limit of 1024, nine 110-pixel frames fit, the ninth ending at
        // 1006; the tenth starts a shelf at y = 112.
        if (x > 0 && x + s.w > maxWidth) {
            y += shelf + kGap;
            x = shelf = 0;
        }
        placed.push_back({p, x, y});
        // Measured from the pictures' own edges, so no gap trails at the right or bottom. An empty
        // list leaves both at 0, which the caller must allow for.
        width = std::max(width, x + s.w);
        height = std::max(height, y + s.h);
        shelf = std::max(shelf, s.h);
        x += s.w + kGap;
    }
    return placed;
}

// Writes each frame as [x, y, width, height]. The map puts the frames in name order whatever their
// placement, and json's dump() quotes and escapes the names.
std::string sheetText(const std::string& texture, const std::vector<Placed>& placed) {
    std::map<std::string, std::array<int, 4>> frames;
    for (const Placed& p : placed) {
        const Size s = sizeOf(p.picture->style);
        frames[p.picture->name] = {p.x, p.y, s.w, s.h};
    }
    std::string text = "{\n  \"texture\": " + json(texture).dump() + ",\n  \"frames\": {";
    bool first = true;
    for (const auto& [name, r] : frames) {
        text += first ? "\n" : ",\n";
        first = false;
        text += "    " + json(name).dump() + ": [" + number(r[0]) + ", " + number(r[1]) + ", " + number(r[2]) + ", " +
                number(r[3]) + "]";
    }
    return text + "\n  }\n}\n";
}

// The pictures the screens' layouts name by file, outside any sheet: backdrops, buttons, bars
// and marks of the logo, login, role-creation and loading screens, the tip mark, the first recharge's
// picture and the battle map. Each is a box of the size the layout gives it. A backdrop, a logo or a bar
// carries its file name; a plate that stands under a layout's title or text, and the tip mark (a red
// dot), carry none, so that nothing reads through what stands on them.
struct LayoutPicture {
    const char* file;
    int w, h;
    Rgb colour;
    bool named = true;
};
const std::vector<LayoutPicture>& layoutPictures() {
    static const std::vector<LayoutPicture> list = {
        {"map/bbg_fine_ship.jpg", 1280, 720, {46, 70, 58}},
        {"ui_image/common/button_0.png", 180, 64, {120, 84, 40}, false},
        {"ui_image/common/button_1.png", 180, 64, {150, 108, 52}, false},
        {"ui_image/common/button_2.png", 180, 64, {96, 70, 36}, false},
        {"ui_image/common/loading_bar.png", 600, 24, {200, 160, 60}},
        {"ui_image/common/tip_red.png", 28, 28, {220, 40, 40}, false},
        {"ui_image/huodong2/bg_shouchong.jpg", 1000, 440, {150, 60, 40}},
        {"ui_image/inithero/random_0.png", 64, 64, {90, 110, 150}, false},
        {"ui_image/inithero/random_1.png", 64, 64, {110, 130, 170}, false},
        {"ui_image/load/loadbar.png", 800, 28, {200, 160, 60}},
        {"ui_image/login/account_back.png", 520, 90, {70, 52, 36}, false},
        {"ui_image/login/button_account.png", 220, 70, {120, 84, 40}, false},
        {"ui_image/login/login_back.jpg", 1280, 720, {52, 38, 30}},
        {"ui_image/logo/company_logo.png", 400, 160, {40, 40, 48}},
        {"ui_image/logo/y_logo.png", 400, 160, {48, 40, 40}},
    };
    return list;
}

Canvas drawLayoutPicture(const LayoutPicture& p, Fonts& fonts) {
    Canvas out(p.w, p.h);
    out.fill(0, 0, p.w, p.h, p.colour);
    // The border is a 24th of the shorter side: 30 pixels on a 1280 x 720 backdrop, 2 on a
    // 64-pixel-high button, and never less than 1.
    out.border(0, 0, p.w, p.h, std::max(1, std::min(p.w, p.h) / 24), towardWhite(p.colour, 1, 2));
    // A backdrop carries its name small at its top edge, out of the way of what stands on it.
    if (!p.named)
        return out;
    const std::string label = fs::path(p.file).stem().string();
    const bool backdrop = p.w >= 640;
    // Away from the backdrops the text starts at a third of the height, between 8 and 48: a bar 24
    // high gets 8, a logo 160 high gets 48 instead of 53. centred() may shrink it further to fit
    // the width.
    fonts.centred(out, label, p.w / 2, backdrop ? 20 : p.h / 2, backdrop ? 18 : std::min(48, std::max(8, p.h / 3)),
                  std::max(8, p.w - 8), backdrop ? towardWhite(p.colour, 1, 3) : Rgb{240, 232, 220});
    return out;
}

// The hero cards' backs of role creation, one frame a state, in the sheet the screen loads: the
// card not chosen, and the chosen one in a bright frame that marks it.
bool writeRoleCreationSheet(const fs::path& out, Fonts& fonts, Result& result) {
    constexpr int kW = 256, kH = 440;
    const std::vector<LayoutPicture> backs = {
        {"ui_image/inithero/chooseback_0.png", kW, kH, {60, 48, 40}, false},
        {"ui_image/inithero/chooseback_1.png", kW, kH, {96, 72, 36}, false},
    };
    // The cards stand side by side without a gap, so the sheet is 512 x 440 and card k begins at k
    // x 256; the frame rectangles below repeat this arithmetic.
    Canvas sheet(kW * int(backs.size()), kH);
    std::string frames;
    for (size_t k = 0; k < backs.size(); ++k) {
        Canvas back = drawLayoutPicture(backs[k], fonts);
        // Drawn over the finished back, whose own border is 256 / 24 = 10 pixels wide, so the
        // bright frame covers the outer 8 and leaves a thin inner line.
        if (k == 1)
            back.border(0, 0, kW, kH, 8, Rgb{255, 214, 90});
        sheet.put(back, int(k) * kW, 0);
        frames += std::string(k ? ",\n" : "") + "    " + json(backs[k].file).dump() + ": [" + number(int64_t(k) * kW) +
                  ", 0, " + number(kW) + ", " + number(kH) + "]";
    }
    // The sheet is counted and listed only after both the image and its frame table are written;
    // either failure returns with result.error already set.
    if (!savePng(sheet, out / "ui_image/inithero/inithero.png", result.error) ||
        !saveText("{\n  \"texture\": \"inithero.png\",\n  \"frames\": {\n" + frames + "\n  }\n}\n",
                  out / "ui_image/inithero/inithero.json", result.error))
        return false;
    result.files.push_back("ui_image/inithero/inithero.json");
    result.files.push_back("ui_image/inithero/inithero.png");
    result.spriteFrames += int(backs.size());
    ++result.sheets;
    return true;
}

} // namespace

// The list generate() loops over; its positions are the Atlas values stored in each sprite frame's
// Picture.
const std::vector<std::string>& atlasImages() {
    static const std::vector<std::string> atlases = {"icon/heros.png", "icon/skills.png", "icon/equip.png",
                                                     "icon/goods.png", "icon/formations.png"};
    return atlases;
}

// Runs the whole job in order: tables, collecting, font, then the files. Nothing is written until
// the tables have been read, all rows collected and the font opened, so bad input in those steps
// leaves the output folder untouched.
Result generate(const Options& options) {
    Result result;
    Tables tables;
    if (!readTables(fs::path(options.bundle) / "src", tables, result.error))
        return result;
    Collector collector(tables);
    if (!collector.collect(result.error))
        return result;

    // Declared before fonts so that it is destroyed after it: the fonts have to be closed while
    // the library is still running.
    TtfSession ttf;
    if (!ttf.ok()) {
        result.error = std::string("SDL2_ttf did not start: ") + TTF_GetError();
        return result;
    }
    Fonts fonts(options.font);
    // Tested up front because centred() draws nothing when a font is missing, which would
    // otherwise give unlabelled pictures without an error.
    if (!fonts.usable()) {
        result.error = options.font + ": cannot be opened as a font (" + TTF_GetError() + ")";
        return result;
    }

    const fs::path out(options.out);
    // One list per atlas, holding pointers into the collector's vector, which does not change from
    // here on.
    std::vector<std::vector<const Picture*>> atlasItems(atlasImages().size());
    for (const Picture& p : collector.pictures()) {
        if (!isImageFile(p.style)) {
            atlasItems[p.atlas].push_back(&p);
            continue;
        }
        // A name from the tables is only ever a place under the output folder.
        const fs::path name = fs::path(p.name).lexically_normal();
        // The test works on the normalised path, so a detour inside the name is resolved first:
        // "icon/../../a.png" becomes "../a.png" and is refused, while "icon/../a.png" becomes
        // "a.png" and passes.
        if (name.empty() || name.is_absolute() || *name.begin() == "..") {
            result.error = p.name + ": not a relative file name under the output folder";
            return result;
        }
        Canvas canvas = draw(p, tables.grades, fonts);
        if (!savePng(canvas, out / name, result.error))
            return result;
        result.files.push_back(p.name);
        ++result.imageFiles;
    }
    for (size_t i = 0; i < atlasImages().size(); ++i) {
        const std::string& image = atlasImages()[i];
        int width = 0, height = 0;
        const std::vector<Placed> placed = pack(atlasItems[i], 1024, width, height);
        // An atlas without pictures still becomes a 1 x 1 image with an empty frame table, so each
        // name in atlasImages() always has its two files.
        Canvas atlas(std::max(width, 1), std::max(height, 1));
        for (const Placed& p : placed)
            atlas.put(draw(*p.picture, tables.grades, fonts), p.x, p.y);
        const std::string stem = image.substr(0, image.rfind('.'));
        // The sheet names its texture by file name alone, since image and table are written to the
        // same folder.
        const std::string texture = fs::path(image).filename().string();
        if (!savePng(atlas, out / image, result.error) ||
            !saveText(sheetText(texture, placed), out / (stem + ".json"), result.error))
            return result;
        result.files.push_back(image);
        result.files.push_back(stem + ".json");
        result.spriteFrames += int(placed.size());
        ++result.sheets;
    }
    // The server-state marks of the login screens, one frame a state in its colour from the
    // colour table, in their own sheet.
    std::optional<json> colours =
        readArray(fs::path(options.bundle) / "src/config/GLOBAL_COLOUR_VALUSE.json", result.error);
    if (!colours)
        return result;
    std::vector<std::pair<std::string, Rgb>> states;
    for (const json& row : *colours) {
        const std::string key = textField(row, "key");
        const json colour = row.value("color", json::array());
        // The size is tested before begin() + 3 is formed, and the conversions below rely on all
        // three values being integers.
        const bool rgb =
            colour.is_array() && colour.size() >= 3 &&
            std::all_of(colour.begin(), colour.begin() + 3, [](const json& c) { return c.is_number_integer(); });
        // rfind with position 0 only matches at the start, so this is a prefix test. Other rows of
        // the colour table, and those without a usable colour, are passed over without an error.
        if (key.rfind("server_state_", 0) == 0 && rgb)
            states.push_back({key, Rgb{uint8_t(colour[0].get<int>()), uint8_t(colour[1].get<int>()),
                                       uint8_t(colour[2].get<int>())}});
    }
    constexpr int kMark = 36;
    // At least one pixel wide, so that a table without any state colours still gives an image that
    // can be saved.
    Canvas marks(std::max<int>(1, int(states.size()) * kMark), kMark);
    std::string frames;
    for (size_t k = 0; k < states.size(); ++k) {
        const int x = int(k) * kMark;
        // The 24-pixel square sits inside a 2-pixel border that starts 4 pixels in, so
        // neighbouring marks have 8 clear pixels between them even though their frames touch.
        marks.fill(x + 6, 6, kMark - 12, kMark - 12, states[k].second);
        marks.border(x + 4, 4, kMark - 8, kMark - 8, 2, scaled(states[k].second, 1, 2));
        // The frame is named after the colour key with ".png" added, so renaming a key in the
        // table renames the frame.
        frames += std::string(k ? ",\n" : "") + "    " + json(states[k].first + ".png").dump() + ": [" + number(x) +
                  ", 0, " + number(kMark) + ", " + number(kMark) + "]";
    }
    if (!savePng(marks, out / "ui_image/login/server_state.png", result.error) ||
        !saveText("{\n  \"texture\": \"server_state.png\",\n  \"frames\": {\n" + frames + "\n  }\n}\n",
                  out / "ui_image/login/server_state.json", result.error))
        return result;
    result.files.push_back("ui_image/login/server_state.json");
    result.files.push_back("ui_image/login/server_state.png");
    result.spriteFrames += int(states.size());
    ++result.sheets;

    if (!writeRoleCreationSheet(out, fonts, result))
        return result;

    for (const LayoutPicture& p : layoutPictures()) {
        Canvas canvas = drawLayoutPicture(p, fonts);
        if (!savePng(canvas, out / p.file, result.error))
            return result;
        result.files.push_back(p.file);
        ++result.imageFiles;
    }
    // The list was filled in the order of writing; sorting makes it independent of that order. The
    // early returns above skip this, so a failed result may hold an unsorted, partial list.
    std::sort(result.files.begin(), result.files.end());
    return result;
}

} // namespace iconpack
