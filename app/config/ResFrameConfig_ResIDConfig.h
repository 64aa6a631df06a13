#pragma once
// Icons, frames and colours by resource id (ResIDConfig): card frames by star, quality colours,
// hero pictures, equipment, item and skill icons. A data file under src/config/ (ConfigFile.h).
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Geometry.h"

namespace app {

// One row. A row fills only the fields of its kind; the others stay empty.
struct ResIDRecord {
    int id = 0;
    std::string describe;
    // card frames (101-106)
    std::string smallFrameImage, smallFrameImageGuide, frameImage;
    // quality grades (201-206)
    std::string des;
    engine::Color3B color;
    bool hasColor = false;
    // professions (1001-1006)
    std::string frame, bigIcon;
    // currencies, skill books, factions, equipment, items, skills and buffs: a sprite frame
    std::string icon;
    // hero pictures (20000-29999)
    std::string bigiconImage, smelliconImage;
};

struct ResIDRange {
    const char* name;
    int low, high; // both included
};

class ResIDConfigTable {
public:
    static constexpr ResIDRange IDRange[] = {
        {"role", 20000, 29999},
        {"equip", 30000, 39999},
        {"daoju", 40000, 49999},
        {"skill", 50000, 59999},
    };
    // The range that holds `id`: "role", "equip", "daoju", "skill", or "" for none.
    static std::string getResType(int64_t id);

    // Each getter adds its offset and returns the row, or nullptr when there is none.
    const ResIDRecord* getConfig_cardframe(int64_t star) const { return row(star + 100); }
    const ResIDRecord* getEquipQualityInfo(int64_t quality) const { return row(200 + quality); }
    const ResIDRecord* getConfig_profession(int64_t id) const { return row(id + 1000); }
    const ResIDRecord* getConfig_country(int64_t id) const { return row(id + 4000); }
    const ResIDRecord* getConfig_country1(int64_t id) const { return row(id + 4010); }
    const ResIDRecord* getConfig_equip(int64_t id) const { return row(id + 6000); }
    const ResIDRecord* getConfig_daoju(int64_t resId) const { return row(resId + 40000); }
    const ResIDRecord* getConfig_equipicon(int64_t id) const { return row(id); }
    const ResIDRecord* getConfig_role(int64_t id) const { return row(id); }
    const ResIDRecord* getConfig_bufframe(int64_t id) const { return row(id); }
    const ResIDRecord* getConfig_skill(int64_t id) const { return row(id); }

    const std::map<int, ResIDRecord>& configs() const { return configs_; }
    const ResIDRecord* row(int64_t id) const;

    std::map<int, ResIDRecord> configs_;
};

// The table, read on first use (loadResFrameConfig reads it first of the resource tables).
const ResIDConfigTable& ResIDConfig();
void loadResIDConfig();
void resetResIDConfig();

} // namespace app
