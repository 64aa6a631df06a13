#pragma once
// The reaction table: how the screens' reports move the guide on. A screen reports what happened
// on it ("newbieguide", "reaction", {screen, action[, des]}); the row of that screen and action
// (and des, where the row names one) runs its operations in order, each seeing the guide state
// the one before left. Finish and create act only on the running guide, so a row may name
// several guides and only the running one moves.
//
// The rows are data (config/NewbieGuideReaction.json): each names its report and lists the
// guide's actions (GuideAction.h) it runs, read and run as a tap step's are. A file that does not
// read is refused whole (logged with file, row and field); with no good copy no report moves
// anything.
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/effect/newbieguide/GuideAction.h"

namespace app {

struct ReactionRow {
    std::string screen, action;
    bool hasDes = false;
    std::string des;
    std::vector<GuideAction> ops;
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
