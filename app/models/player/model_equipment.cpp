/*
 * Computes the displayed and combat values of one piece from its stored fields and its template
 * row. The row is looked up by id at each call through row(), so a changed id takes effect at
 * once. The main value and its combat share both start from mainProduct, which keeps their
 * rounding alike.
 */
#include "app/models/player/model_equipment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/commonLib/SaturatingMath.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"

namespace app {

std::vector<EquipExtraAttr> equipExtraAttrsFromWire(const std::vector<std::pair<int, double>>& pairs) {
    std::vector<EquipExtraAttr> out;
    out.reserve(pairs.size());
    for (const auto& [kind, value] : pairs)
        out.push_back({kind, EquipConfig_formatExtraAttr(kind, value)});
    // Ids 3, 7, 3 become 7, 3, 3 with the first 3 still ahead; otherAttrToTypeStrKey relies on
    // that order when names repeat.
    std::stable_sort(out.begin(), out.end(),
                     [](const EquipExtraAttr& a, const EquipExtraAttr& b) { return a.type_ > b.type_; });
    return out;
}

// Leaves offlevel, yinliang, item and the other fields outside EquipParams as they were.
void equipment::assign(const EquipParams& p) {
    guid = p.guid;
    id = p.id;
    mainlevel = p.mainlevel;
    count_stone_upgrade = p.count_stone_upgrade;
    count_stone_improve = p.count_stone_improve;
    off_attr_1 = p.off_attr_1;
    off_attr_2 = p.off_attr_2;
    off_attr_3 = p.off_attr_3;
    off_attr_4 = p.off_attr_4;
    off_attr_5 = p.off_attr_5;
    other_attr = p.other_attr;
}

// Throws instead of returning null, so callers can use the row unchecked; the id must have a
// template.
const EquipRow& equipment::row() const {
    const EquipRow* r = GetEquipTemplate(id);
    if (!r)
        throw std::logic_error("equipment record without its template row: " + std::to_string(id));
    return *r;
}

int equipment::getType() const {
    return row()._type;
}
std::string equipment::getTypeName() const {
    return EquipConfig_getEquipmentTypeNameByType(row()._type);
}

std::map<std::string, double> equipment::otherAttrToTypeStrKey() const {
    std::map<std::string, double> out;
    const auto& names = AttrType();
    for (const EquipExtraAttr& a : other_attr) {
        auto it = names.find(a.type_);
        // Reads the number back from its text, so it carries four decimals at most. Ids without a
        // name share the empty key, and the last one wins.
        out[it == names.end() ? std::string() : it->second] = std::strtod(a.attr.c_str(), nullptr);
    }
    return out;
}

std::string equipment::getMainTypeName() const {
    auto it = AttrType().find(row().main_attr_type);
    return it == AttrType().end() ? std::string() : it->second;
}

// The order of operations decides the result: 45 * (1 + 0.4) falls just below 63 in double and
// floors to 62, while 45 * 14 / 10 would give 63.
double equipment::mainProduct() const {
    const double q = double(mainlevel) / 10;
    const double f = 1 + q;
    return row().main_attr_value * f;
}

int64_t equipment::getMainAttr() const {
    return int64_t(std::floor(mainProduct()));
}

std::string equipment::getName() const {
    return row().name;
}
int equipment::getLv() const {
    return row().lv;
}
int equipment::getQuality() const {
    return row().quality;
}

engine::Color3B equipment::getQualityColor() const {
    const ResIDRecord* r = ResIDConfig().getEquipQualityInfo(getQuality());
    // A quality without a record gets the default colour.
    return r ? r->color : engine::Color3B{};
}

// Chosen by the attribute's display name, so these texts must match AttrType exactly. "生命" counts
// a fifth: 45 at level 4 gives 62.99 / 5, floored to 12. The six names below count in full, and
// other names count 0.
int64_t equipment::getZhanDouLiMain() const {
    const std::string name = getMainTypeName();
    if (name == "生命")
        return int64_t(std::floor(mainProduct() / 5));
    for (const char* n : {"攻击", "物攻", "法攻", "防御", "物防", "法防"})
        if (name == n)
            return getMainAttr();
    return 0;
}

int64_t equipment::getZhanDouLiOff() const {
    return saturatingSum({off_attr_1, off_attr_2, off_attr_3, off_attr_4, off_attr_5});
}

int64_t equipment::getLargestOff() const {
    return std::max({off_attr_1, off_attr_2, off_attr_3, off_attr_4, off_attr_5});
}

} // namespace app
