#pragma once
// The replies to the initial data requests that fill the player's collections: the hero list, the
// item list, the teams, the equipment list and the notice list. The development server answers
// with them (in their empty forms for now); the client's modules for these collections decode
// the same structs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// One owned hero: GUID, template id, acquisition time, lock flag (0 or 1), skill level,
// profession-strength level.
struct HeroRecord {
    std::string guid;
    int64_t id = 0, time = 0, isLocked = 0, skillLv = 0, occupatpower = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        for (int64_t* f : {&id, &time, &isLocked, &skillLv, &occupatpower})
            ar.value(*f);
    }
};

// MSG_MS2C_BACKPACK: the whole hero list.
struct MS2C_Backpack {
    std::vector<HeroRecord> heroes;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(heroes, 6); }
};

// An id with a count: an item held, an equipment fragment held.
struct IdCount {
    int64_t id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(count);
    }
};

// MSG_MS2C_ITEMS_DATA: the whole item list.
struct MS2C_ItemsData {
    std::vector<IdCount> items;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(items, 2); }
};

// One battle position of a team: the hero's GUID, its war place, and the GUIDs of the four pieces
// of equipment it wears, by equipment type 0 to 3.
struct TeamPosition {
    std::string heroGuid;
    int64_t warPlace = 0;
    std::array<std::string, 4> equips;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(heroGuid);
        ar.value(warPlace);
        for (std::string& e : equips)
            ar.value(e);
    }
};

// One team: its formation, then its twelve positions.
struct TeamRecord {
    int64_t formation = 0;
    std::array<TeamPosition, 12> positions;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(formation);
        for (TeamPosition& p : positions)
            p.Serialize(ar);
    }
};

// MSG_MS2C_TEAM_DATA: the five teams, every position of each.
struct MS2C_TeamData {
    std::array<TeamRecord, 5> teams;
    template <typename Ar> void Serialize(Ar& ar) {
        for (TeamRecord& t : teams)
            t.Serialize(ar);
    }
};

// An extra attribute of a piece of equipment: the attribute id and its value.
struct EquipExtraAttr {
    int64_t type_ = 0;
    double attr = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type_);
        ar.value(attr);
    }
};

// One piece of equipment: GUID, template id, main level, the strengthening and rank-up stones it
// gives back, the five deputy attributes, then its extra attributes.
struct EquipRecord {
    std::string guid;
    int64_t id = 0, mainlevel = 0, count_stone_upgrade = 0, count_stone_improve = 0;
    int64_t off_attr_1 = 0, off_attr_2 = 0, off_attr_3 = 0, off_attr_4 = 0, off_attr_5 = 0;
    std::vector<EquipExtraAttr> other_attr;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        for (int64_t* f : {&id, &mainlevel, &count_stone_upgrade, &count_stone_improve, &off_attr_1, &off_attr_2,
                           &off_attr_3, &off_attr_4, &off_attr_5})
            ar.value(*f);
        ar.list(other_attr, 2);
    }
};

// MSG_MS2C_EQUIPS_LIST: the pieces, then the fragments.
struct MS2C_EquipsList {
    std::vector<EquipRecord> pieces;
    std::vector<IdCount> fragments;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.list(pieces, 11);
        ar.list(fragments, 2);
    }
};

// One notice of the event reports: Unix time, type, description, and the text its "$J" stands for.
struct InteractNotice {
    int64_t time = 0, type_ = 0;
    std::string des, target;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(time);
        ar.value(type_);
        ar.value(des);
        ar.value(target);
    }
};

// MSG_MS2C_INTERACT_INIT: the whole notice list.
struct MS2C_InteractInit {
    std::vector<InteractNotice> notices;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(notices, 4); }
};

} // namespace app::msgwire
