#pragma once
// The reaction table: how the screens' reports move the guide on. A screen reports what happened
// on it ("newbieguide", "reaction", {screen, action[, des]}); the row of that screen and action
// (and des, where the row names one) runs its operations in order, each seeing the guide state
// the one before left. Finish and create act only on the running guide, so a row may name
// several guides and only the running one moves.
//
// The rows are data (config/NewbieGuideReaction.json) in the tap actions' words plus the
// reactions' own: enter, open a function guide, update the idle battle's positions, the shop's
// choice by the draw list, a log line, and release (the shown step let go, the counters kept).
// A file that does not read is refused whole; with no good copy no report moves anything.
#include <string>
#include <vector>

#include "app/commonLib/Value.h"

namespace app {

struct ReactionOp {
    enum class Kind { Finish, Create, FinishFunction, Enter, Open, UpdatePositions, CreateByDraws, Log, Release };
    Kind kind = Kind::Finish;
    std::string guide;
    int step = 0;
    int otherwise = 0; // CreateByDraws: the step without an open draw list
    std::string text;  // Log
    bool withDes = false;
};

struct ReactionRow {
    std::string screen, action;
    bool hasDes = false;
    std::string des;
    std::vector<ReactionOp> ops;
};

class NewbieGuideReactionTable {
public:
    std::vector<ReactionRow> rows;

    // The row for the report, run; a report no row names changes nothing.
    void ExecuteNewbieGuideReaction(const std::string& screen, const std::string& action, const std::string* des);
    // The payload of a ("newbieguide", "reaction") event: a list of two or three texts.
    void react(const Value& payload);
    const ReactionRow* find(const std::string& screen, const std::string& action, const std::string* des) const;
};

NewbieGuideReactionTable& NewbieGuideReaction();
void loadNewbieGuideReaction();
void resetNewbieGuideReaction();

} // namespace app
