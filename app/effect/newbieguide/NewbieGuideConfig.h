#pragma once
// The guide tables: the ten ordered guides (`NewbieGuideConfig`) and the two function guides
// (`FunctionGuideConfig`), each read from its data file under config/ when the guide manager's
// module loads. A step record says what the overlay shows and how it takes touches; a tap step's
// action (`clickLogic`) is a list of the guide's actions (GuideAction.h), as a reaction row's is.
//
// A file that does not read in the tables' form is refused whole (logged with file, row and
// field); with no good copy the table stays empty and no guide runs.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/effect/newbieguide/GuideAction.h"

namespace app {

// One show entry of a step. Bubble positions ("dialog") are world positions: the data file gives
// them from the visible centre, and the load adds the centre.
struct GuideShowEntry {
    std::string showType; // one of the manager's ShowConfig names
    std::string data;     // a control key ("controlpos") or a text key ("dialog")
    double x = 0, y = 0;
    double zorder = 0;
    bool isCloseEffect = false; // "controlpos": no click prompt on the hole
    int opacity = 0;            // "controlpos": the dark layer's opacity for this step
};

struct GuideStep {
    bool IsShowBlack = true;
    bool IsContrlTounch = false;
    bool MoveTounchSwitch = true;
    bool IsDisplayContrl = true;
    int orderKey = 0;
    std::vector<GuideShowEntry> showConfig;
    std::vector<GuideAction> clickLogic; // empty: the step ignores taps; the tap operations only
};

struct GuideRecord {
    std::string key;
    std::string describe;
    int OrderKey = 0;
    int finishOrder = 0;
    int sumStep = 0;
    std::vector<int> executeOrder;  // step number (place) to step record index
    std::string nextStep;           // a label; the order is OrderKey's
    std::map<int, GuideStep> steps; // by record index
    // Function guides only: the place of their digit in the guide value (100 or 1000).
    int64_t digit = 0;
    bool isOpen = false;

    // The record at the index that executeOrder lists at place n; null when there is none.
    const GuideStep* stepAt(int n) const;
};

struct GuideTable {
    std::map<std::string, GuideRecord> guides;
    std::vector<std::string> executeOrder; // the ordered guides' keys in running order
};

GuideTable& NewbieGuideConfig();
GuideTable& FunctionGuideConfig();

// Reads both tables from their files (the module's load); a second call reads them again.
void loadNewbieGuideTables();
void resetNewbieGuideTables();

// The bubble positions of the data file are from the visible centre; this is that centre.
struct GuidePoint {
    double x = 0, y = 0;
};
GuidePoint visibleCentre();

} // namespace app
