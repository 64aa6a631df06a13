#pragma once
// Comparators for lists of heroes, fragments and equipment, and the sorts built on them.
// Each comparator is a strict ordering: the first key that differs decides. They are
// templates over the record types so that any record with the named fields sorts the same.
#include <algorithm>
#include <string>
#include <vector>

namespace app::SortRule {

// Hero records: template star desc, template maximum star desc, level desc, name desc (bytes).
// A hero has `curLv` and `fixProperty` (its template row, with `star`, `zuida_star`, `name`).
template <typename Hero> bool defaultSortrule(const Hero& a, const Hero& b) {
    const auto& ta = *a.fixProperty;
    const auto& tb = *b.fixProperty;
    if (ta.star != tb.star)
        return ta.star > tb.star;
    if (ta.zuida_star != tb.zuida_star)
        return ta.zuida_star > tb.zuida_star;
    if (a.curLv != b.curLv)
        return a.curLv > b.curLv;
    return std::string(ta.name) > std::string(tb.name);
}

// Fragment records {id, count}; `templateOf(id)` gives the hero template row (or null).
template <typename Fragment, typename TemplateOf>
bool defaultFragmentSortrule(const Fragment& a, const Fragment& b, TemplateOf templateOf) {
    auto* ta = templateOf(a.id);
    auto* tb = templateOf(b.id);
    int sa = ta ? ta->star : 0, sb = tb ? tb->star : 0;
    if (sa != sb)
        return sa > sb;
    int za = ta ? ta->zuida_star : 0, zb = tb ? tb->zuida_star : 0;
    if (za != zb)
        return za > zb;
    if (a.count != b.count)
        return a.count > b.count;
    return a.id > b.id;
}

template <typename R> bool saleSortrule(const R& a, const R& b) {
    if (a.templeateID != b.templeateID)
        return a.templeateID < b.templeateID;
    if (a.curLv != b.curLv)
        return a.curLv < b.curLv;
    return a.time < b.time;
}

template <typename R> bool timeSortrule(const R& a, const R& b) {
    return a.time < b.time;
}

template <typename Hero> bool evoMaterialSortrule(const Hero& a, const Hero& b) {
    return a.curLv < b.curLv;
}

} // namespace app::SortRule

namespace app::MySort {

// Sorts with defaultSortrule, then moves the heroes for which `inTeam(hero)` holds to the
// front, each group keeping its order.
template <typename Hero, typename InTeam> void teamPro(std::vector<Hero>& heroes, InTeam inTeam) {
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const Hero& a, const Hero& b) { return SortRule::defaultSortrule(a, b); });
    std::stable_partition(heroes.begin(), heroes.end(), inTeam);
}

} // namespace app::MySort
