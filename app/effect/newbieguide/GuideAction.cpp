#include "app/effect/newbieguide/GuideAction.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "新手引导";
constexpr int kMostSteps = 99;
} // namespace

bool readGuideAction(const nlohmann::json& j, const engine::jsonfile::Place& at, engine::jsonfile::Problem& problem,
                     GuideAction& out, bool tapOnly) {
    if (!j.is_object())
        return problem.fail(at, std::string("expected an operation object, got ") + engine::jsonfile::kindOf(j));
    engine::jsonfile::Fields f(j, at, problem);
    using Op = GuideAction::Op;
    if (!f.member("op", true))
        return false;
    if (!f.choice("op", out.op,
                  {{"finish", Op::Finish},
                   {"create", Op::Create},
                   {"finishFunction", Op::FinishFunction},
                   {"enter", Op::Enter},
                   {"open", Op::Open},
                   {"updatePositions", Op::UpdatePositions},
                   {"createByDraws", Op::CreateByDraws},
                   {"log", Op::Log},
                   {"release", Op::Release}}))
        return false;
    if (tapOnly && !isTapOperation(out.op))
        return f.fail("op", "a tap runs finish, create or finishFunction only, got \"" +
                                f.find("op")->get<std::string>() + "\"");
    switch (out.op) {
    case Op::Finish:
    case Op::Create:
    case Op::FinishFunction:
    case Op::Release:
        f.string("guide", out.guide, true, true);
        f.integer("step", out.step, 1, kMostSteps, true);
        break;
    case Op::CreateByDraws:
        f.string("guide", out.guide, true, true);
        f.integer("step", out.step, 1, kMostSteps, true);
        f.integer("otherwise", out.otherwise, 1, kMostSteps, true);
        break;
    case Op::Open:
        f.string("guide", out.guide, true, true);
        break;
    case Op::Log:
        f.string("text", out.text, true);
        f.boolean("withDes", out.withDes);
        break;
    case Op::Enter:
    case Op::UpdatePositions:
        break;
    }
    return f.ok();
}

void runGuideActions(const std::vector<GuideAction>& actions, const std::string* des) {
    GuideManager& m = NewbieGuideManager();
    for (const GuideAction& a : actions) {
        switch (a.op) {
        case GuideAction::Op::Finish:
            m.FinishStepLogic(a.guide, a.step);
            break;
        case GuideAction::Op::Create:
            m.CreateNewbieGuide(a.guide, a.step);
            break;
        case GuideAction::Op::FinishFunction:
            m.FinishFunctionGuideStepLogic(a.guide, a.step);
            break;
        case GuideAction::Op::Enter:
            m.EnterGameExecute();
            break;
        case GuideAction::Op::Open:
            m.openLog(a.guide);
            break;
        case GuideAction::Op::UpdatePositions:
            dispatchGlobaleEvent("newbieguide", "updatapos");
            break;
        case GuideAction::Op::CreateByDraws:
            m.CreateNewbieGuide(a.guide, MAIN_PLAYER().drawcardManager.data.empty() ? a.otherwise : a.step);
            break;
        case GuideAction::Op::Log:
            if (a.withDes)
                engine::logInfo(kTag, a.text, " ", des ? *des : std::string());
            else
                engine::logInfo(kTag, a.text);
            break;
        case GuideAction::Op::Release:
            m.ReleaseStep(a.guide, a.step);
            break;
        }
    }
}

} // namespace app
