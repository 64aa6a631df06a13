#pragma once
// The shipped tables the development server's heroes need: the hero templates (HeroTemplates.h),
// the profession strength rows and the skill level-up costs, read from the client's bundle (the
// same files the client ships) once, on first use. A missing or unreadable file is logged and
// reads as empty: the server then seeds no heroes and refuses every hero request as for an
// unknown hero.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/HeroTemplates.h"

namespace devserver {

struct ProfessionStep {
    double hp = 0, atk = 0, pdef = 0, mdef = 0;
    int64_t item_id = 0, item_num = 0, gold = 0;
};

// One skill level-up row: the books and the silver it takes.
struct SkillStep {
    int64_t item = 0, items = 0, gold = 0;
};

struct HeroTables {
    std::map<int64_t, HeroTemplate> heroes;
    std::map<int64_t, std::vector<ProfessionStep>> professions; // strength rows from 0
    std::map<int64_t, SkillStep> skillSteps;                    // row k: the step from skill level k - 1 to k
    // The template, or nullptr.
    const HeroTemplate* hero(int64_t id) const;
};

// The tables from `folder` (holding heroConfig.json, OccuCfg.json, skillLvUpConfig.json).
HeroTables readHeroTables(const std::string& folder);
// The shipped tables, read on first use.
const HeroTables& shippedHeroTables();

// The stage of a template id (0 for a base template) and its stage-0 id (also its fragment id).
inline int64_t heroStage(int64_t id) {
    return (id / 1000) % 100;
}
inline int64_t heroBaseId(int64_t id) {
    return 100000 + id % 1000;
}

// The power the client computes for a hero at a player level with strength row 0.
int64_t heroPower(const HeroTemplate& t, int64_t playerLv, int64_t skillLv);

} // namespace devserver
