#pragma once
// The guide's one action vocabulary: what a tap step does on its tap (`clickLogic` of the guide
// tables) and what a screen's report does (the reaction table's rows) are both lists of these
// operations, read by readGuideAction and run by runGuideActions, each operation seeing the guide
// state the one before left.
//
// finish G n, create G n, finishFunction F n: the guide manager's steps; enter: the running guide
// started; open F: a function guide opened; updatePositions: the idle battle asked to publish its
// control positions again; createByDraws G n otherwise m: create G n while a recruit offer is
// open, G m otherwise; log TEXT (withDes: the report's des after it); release G n: the shown
// step let go, the due step and the value kept; showAgain G n otherwise m: while G n is due,
// step m shown again (the step that leads to it); pass G n: G n counts as done (while it or an
// earlier step is due); passHidden G n: the same while G n is not on screen; createUnlessIdling
// G n level L otherwise m [onField]: create G n, or, while the idle battle idles on level L
// already, G n counts as done and G m is created (onField: only while the battle view is in
// front).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/JsonFields.h"

namespace app {

struct GuideAction {
    enum class Op {
        Finish,
        Create,
        FinishFunction,
        Enter,
        Open,
        UpdatePositions,
        CreateByDraws,
        Log,
        Release,
        ShowAgain,
        Pass,
        PassHidden,
        CreateUnlessIdling
    };
    Op op = Op::Finish;
    std::string guide;
    int step = 0;
    int otherwise = 0;    // CreateByDraws: without an open draw list; ShowAgain, CreateUnlessIdling: the other step
    int64_t level = 0;    // CreateUnlessIdling: the idle level that makes the step done
    bool onField = false; // CreateUnlessIdling: only while the battle view is in front
    std::string text;     // Log
    bool withDes = false;
};

// The operations a tap step may run: the guide's own steps, not the screens' (a tap has no des,
// opens nothing and reports no screen).
constexpr bool isTapOperation(GuideAction::Op op) {
    return op == GuideAction::Op::Finish || op == GuideAction::Op::Create || op == GuideAction::Op::FinishFunction;
}

// One operation of a list: {"op": NAME, ...its fields}. `tapOnly` refuses what a tap may not run.
bool readGuideAction(const nlohmann::json& j, const engine::jsonfile::Place& at, engine::jsonfile::Problem& problem,
                     GuideAction& out, bool tapOnly);

// Runs the operations in order. `des` is the report's detail text, when it has one.
void runGuideActions(const std::vector<GuideAction>& actions, const std::string* des = nullptr);

} // namespace app
