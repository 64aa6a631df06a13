#pragma once
// The buffs an inning's actions put on living targets with a result (the replay gives no buff to
// a target without one), each as a span of action indices: from the
// action that gives it (a target already holding that buff gives no new span) to the action whose
// vanishing list ends it, or open when none does. Actions are numbered in play order over the
// inning's bouts.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/models/battleData.h"

namespace testsupport {

struct BuffSpan {
    int64_t camp = 0; // as the record gives it: 1 attacking
    int64_t pos = 0;
    int64_t buff = 0;
    size_t given = 0;
    std::optional<size_t> ended;
};

struct InningBuffs {
    std::vector<const app::UnitActionData*> actions; // in play order
    std::vector<BuffSpan> spans;

    // The play-order index of an action of the inning, or nothing.
    std::optional<size_t> indexOf(const app::UnitActionData* action) const {
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == action)
                return i;
        return std::nullopt;
    }
    std::vector<const BuffSpan*> of(int64_t buff) const {
        std::vector<const BuffSpan*> out;
        for (const BuffSpan& s : spans)
            if (s.buff == buff)
                out.push_back(&s);
        return out;
    }
};

inline InningBuffs buffSpans(const app::unitInningsData& inning) {
    InningBuffs out;
    auto open = [&](int64_t camp, int64_t pos, int64_t buff) -> BuffSpan* {
        for (BuffSpan& s : out.spans)
            if (s.camp == camp && s.pos == pos && s.buff == buff && !s.ended)
                return &s;
        return nullptr;
    };
    for (const app::unitBoutData& bout : inning.boutData)
        for (const app::UnitActionData& action : bout.actionData) {
            const size_t k = out.actions.size();
            out.actions.push_back(&action);
            for (const app::VanishBuffData& v : action.buffList)
                if (BuffSpan* s = open(v.camp, v.pos, v.buffId))
                    s->ended = k;
            for (const app::UnitAimData& t : action.HurtData)
                if (t.bufID != 0 && t.IsHurt > 0 && t.Hp != 0 && !open(t.aimcamp, t.aimpos, t.bufID))
                    out.spans.push_back({t.aimcamp, t.aimpos, t.bufID, k, std::nullopt});
        }
    return out;
}

} // namespace testsupport
