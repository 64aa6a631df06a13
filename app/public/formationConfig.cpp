/*
 * Loads four formation tables into one static state and answers look-ups from it. Small readers
 * turn JSON pairs into offsets and tiles and report a malformed one through the row reader, which
 * knows the field's row. The formation look-ups build on one finder by id, so an unknown id comes
 * out as null, none or false. Returned pointers refer into the state and are valid only until the
 * rows are replaced or reset.
 */
#include "app/public/formationConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
struct State {
    std::map<int, FormationRow> formations;
    std::map<int, BattlePosOpenLv> openLv;
    std::map<int, BattlefieldCell> cells;
    std::map<int, EntranceSlot> entrance;
};

State& state() {
    static State s;
    return s;
}

// A pair [a, b] of whole numbers.
bool readPair(const tables::Json& v, int& a, int& b) {
    // Both outputs are written only once the whole pair has proved valid, so after a failure the
    // caller's offset or tile keeps its (0, 0).
    if (!v.is_array() || v.size() != 2)
        return false;
    auto x = tables::asInteger(v[0]), y = tables::asInteger(v[1]);
    if (!x || !y)
        return false;
    a = *x;
    b = *y;
    return true;
}

FormationOffset offset(tables::RowReader& r, const char* field) {
    FormationOffset o;
    if (const tables::Json* v = r.list(field); v && !readPair(*v, o.x, o.y))
        r.fail(std::string("\"") + field + "\" is not a pair [x, y]");
    return o;
}

std::vector<FormationOffset> offsets(tables::RowReader& r, const char* field) {
    std::vector<FormationOffset> out;
    const tables::Json* list = r.list(field);
    if (!list)
        return out;
    // One offset belongs to each of the nine grid cells, closed ones included, so a shorter list
    // would shift or lose cells.
    if (list->size() != 9)
        r.fail(std::string("\"") + field + "\" does not hold nine offsets");
    for (const tables::Json& v : *list) {
        FormationOffset o;
        if (!readPair(v, o.x, o.y)) {
            r.fail(std::string("\"") + field + "\" holds an entry that is not a pair [x, y]");
            break;
        }
        out.push_back(o);
    }
    return out;
}

BattlefieldTile tile(tables::RowReader& r, const char* field) {
    BattlefieldTile t;
    if (const tables::Json* v = r.list(field); v && !readPair(*v, t.column, t.row))
        r.fail(std::string("\"") + field + "\" is not a tile [column, row]");
    return t;
}

FormationRow readFormation(tables::RowReader& r, int id) {
    FormationRow f;
    f.id = id;
    f.name = r.optionalText("name");
    f.battlepos = offsets(r, "battlepos");
    // This column is optional: without it the vector stays empty, and the nine-entry check does
    // not run.
    if (r.has("empos"))
        f.empos = offsets(r, "empos");
    f.adaptive_L = r.integer("adaptive_L");
    f.Openpos = r.integers("Openpos");
    f.describe = r.text("describe");
    f.openlv = r.integer("openlv");
    f.image = r.text("image");
    return f;
}
} // namespace

const std::map<int, FormationRow>& formationConfig() {
    return state().formations;
}
const std::map<int, BattlePosOpenLv>& BATTLE_POS_OPEN_LV() {
    return state().openLv;
}
const std::map<int, BattlefieldCell>& BattlefieldFormationPosInfo() {
    return state().cells;
}
const std::map<int, EntranceSlot>& EntranceFormation() {
    return state().entrance;
}

bool BATTLE_POS_OPEN_LV_CHECK(int playerLv, int position) {
    auto it = state().openLv.find(position);
    return it != state().openLv.end() && it->second.lv <= playerLv;
}

const std::string* BATTLE_POS_OPEN_LV_TIP(int position) {
    auto it = state().openLv.find(position);
    return it == state().openLv.end() ? nullptr : &it->second.tipStr;
}

const FormationRow* get_formationData(int id) {
    auto it = state().formations.find(id);
    return it == state().formations.end() ? nullptr : &it->second;
}

bool check_formation_pos(const FormationRow& formation, int cell) {
    for (int open : formation.Openpos)
        if (open == cell)
            return true;
    return false;
}

const std::string* formationConfig_getImageName(int id) {
    const FormationRow* f = get_formationData(id);
    return f ? &f->image : nullptr;
}

std::vector<int> formationConfig_getPlayerFormationIDList() {
    std::vector<int> ids;
    for (const auto& [id, f] : state().formations)
        if (f.name)
            ids.push_back(id);
    return ids;
}

const std::string* formationConfig_getFormationName(int id) {
    const FormationRow* f = get_formationData(id);
    return f && f->name ? &*f->name : nullptr;
}

std::optional<int> formationConfig_getStandPos(int id, int starterIndex) {
    const FormationRow* f = get_formationData(id);
    // The lower bound matters for 0, which would pass the size test and then wrap around in the
    // subtraction below. With Openpos {2, 4, 6}, starter 2 stands in cell 4 and starter 4 has
    // none.
    if (!f || starterIndex < 1 || size_t(starterIndex) > f->Openpos.size())
        return std::nullopt;
    return f->Openpos[size_t(starterIndex) - 1];
}

bool formationConfig_hasStandPos(int id, int cell) {
    const FormationRow* f = get_formationData(id);
    return f && check_formation_pos(*f, cell);
}

// The inverse of formationConfig_getStandPos: with Openpos {2, 4, 6}, cell 4 gives 2. If a cell
// were listed twice, the first place would win.
std::optional<int> formationConfig_getOpenposIdxWithStandPos(int id, int cell) {
    const FormationRow* f = get_formationData(id);
    if (!f)
        return std::nullopt;
    for (size_t i = 0; i < f->Openpos.size(); ++i)
        if (f->Openpos[i] == cell)
            return int(i + 1);
    return std::nullopt;
}

void formationConfig_load() {
    State& s = state();
    tables::loadTable("BATTLE_POS_OPEN_LV", s.openLv, [](tables::RowReader& r, int) {
        return BattlePosOpenLv{r.integer("lv"), r.text("tipStr")};
    });
    tables::loadTable("formationConfig", s.formations, readFormation);
    tables::loadTable("BattlefieldFormationPosInfo", s.cells, [](tables::RowReader& r, int) {
        // These values are matched to the struct's members by position, and both are tiles, so
        // reordering the members in the header would swap the two sides without a compile error.
        return BattlefieldCell{tile(r, "defendCamp"), tile(r, "attckCamp")};
    });
    tables::loadTable("EntranceFormation", s.entrance, [](tables::RowReader& r, int) {
        return EntranceSlot{offset(r, "invipos"), offset(r, "battlepos")};
    });
}

// Drops all four tables together; the map references handed out stay usable and show empty maps,
// but pointers to rows, names and texts dangle.
void formationConfig_reset() {
    state() = State{};
}

} // namespace app
