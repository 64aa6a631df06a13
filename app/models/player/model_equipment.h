#pragma once
// One piece of equipment the player owns (`equipment`): its template (EquipConfig) and what the
// server rolled and raised for it: main level, five deputy attributes and the extra attributes.
// Every operation is a query. The equipment manager owns the records and adds only records whose
// template exists, so every template look-up here may assume its row.
//
// Operations of the old equipment screens (a deputy attribute type, a deputy value per deputy
// level, a description, the main value from a second base table) rest on data that no table and
// no message carries; they are not provided.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/public/EquipmentConfig.h"
#include "engine/base/Geometry.h"

namespace app {

// One extra attribute: the attribute id and its value as the "%6.4f" text of the value received
// times its coefficient.
struct EquipExtraAttr {
    int type_ = 0;
    std::string attr;
    bool operator==(const EquipExtraAttr&) const = default;
};

// A decoded equipment wire record, as the manager's addEqu and updateEqu take it.
struct EquipParams {
    std::string guid;
    int id = 1;
    int mainlevel = 0;
    int64_t count_stone_upgrade = 0;
    int64_t count_stone_improve = 0;
    int64_t off_attr_1 = 0, off_attr_2 = 0, off_attr_3 = 0, off_attr_4 = 0, off_attr_5 = 0;
    std::vector<EquipExtraAttr> other_attr; // already in the record's order
};

// Builds the extra attributes from the received (id, value) pairs: each value times its
// coefficient as "%6.4f" text, the list sorted by id, highest first (equal ids keep their order).
std::vector<EquipExtraAttr> equipExtraAttrsFromWire(const std::vector<std::pair<int, double>>& pairs);

class equipment {
public:
    equipment() = default;
    explicit equipment(const EquipParams& p) { assign(p); }
    // Overwrites the eleven wire fields.
    void assign(const EquipParams& p);

    int getTeampleateID() const { return id; }
    const std::string& getGUID() const { return guid; }
    int getType() const;
    std::string getTypeName() const;
    int64_t getOffAttr_pAttack() const { return off_attr_1; }
    int64_t getOffAttr_mAttack() const { return off_attr_2; }
    int64_t getOffAttr_hp() const { return off_attr_3; }
    int64_t getOffAttr_pDef() const { return off_attr_4; }
    int64_t getOffAttr_mDef() const { return off_attr_5; }
    // Display name -> value; a later pair with the same name replaces an earlier one.
    std::map<std::string, double> otherAttrToTypeStrKey() const;
    std::string getMainTypeName() const;
    // floor(v * (1 + L / 10)) in double precision, in that order (45 at level 4 is 62).
    int64_t getMainAttr() const;
    std::string getName() const;
    int getMainLevel() const { return mainlevel; }
    int getLv() const; // the level needed to wear it
    int64_t getZhanDouLi() const { return getZhanDouLiMain() + getZhanDouLiOff(); }
    int64_t getZhanDouLiMain() const;
    int64_t getZhanDouLiOff() const;
    int getQuality() const;
    engine::Color3B getQualityColor() const;
    int64_t getLargestOff() const;

    const EquipRow& row() const;

    int id = 1;
    std::string guid;
    int mainlevel = 0;
    int64_t count_stone_upgrade = 0;
    int64_t count_stone_improve = 0;
    int64_t off_attr_1 = 0, off_attr_2 = 0, off_attr_3 = 0, off_attr_4 = 0, off_attr_5 = 0;
    std::vector<EquipExtraAttr> other_attr;
    // Wash level, returned silver and returned items: only the older equipment screen's panels
    // raise them; neither the constructor nor any message sets them.
    int offlevel = 0;
    int64_t yinliang = 0;
    int64_t item = 0;
    // Kept as the old record had them; nothing reads them.
    int level = 0, star = 0, viceID = 0, offID = 0;
    bool belong = false, ben = false;

private:
    double mainProduct() const;
};

} // namespace app
