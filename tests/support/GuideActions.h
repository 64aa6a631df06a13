#pragma once
// Guide requests written as the screens' reactions name them, "finish G n; create G n;
// finishFunction F n", turned into the operations they name (run by runGuideActions).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/effect/newbieguide/GuideAction.h"

namespace testsupport {

inline std::vector<app::GuideAction> guideActions(const std::string& text) {
    std::vector<app::GuideAction> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        std::stringstream words(part);
        std::string op;
        app::GuideAction a;
        words >> op >> a.guide >> a.step;
        a.op = op == "create"   ? app::GuideAction::Op::Create
               : op == "finish" ? app::GuideAction::Op::Finish
                                : app::GuideAction::Op::FinishFunction;
        EXPECT_TRUE(op == "create" || op == "finish" || op == "finishFunction") << op;
        out.push_back(a);
    }
    return out;
}

} // namespace testsupport
