/*
 * Reads guide operations from JSON and carries them out. readGuideAction checks one object and
 * fills a GuideAction with the members its operation uses; runGuideActions later walks a list of
 * them in order and passes each to the guide manager, the log or the global event. The two
 * switches have to stay in step: a member that running an operation needs must be read for it
 * here. Some operations first look at the player, the battle or the guide on screen to decide
 * which step to create or pass.
 */
#include "app/effect/newbieguide/GuideAction.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Onhook.h"
#include "app/models/player/model_user.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "新手引导";
constexpr int kMostSteps = 99;
constexpr int64_t kMostLevel = 9999;

// Whether the guide control shows that step of an ordered guide now (its hole or its taps).
bool onScreen(const std::string& guide, int step) {
    const control_newbieGuide& c = control_NewbieGuide();
    // The view may be null, so it is tested before its state is asked for. A matching guide and
    // step are not enough: the view must also be showing a hole or a tap panel, or be focusing.
    const NewbieGuide_view* view = c.NewbieGuide_view_();
    return c.operationType == 0 && c.currentStep == guide && c.currentStepPos == step && view &&
           (view->rect() || view->tapPanelOn() || view->focusing());
}
} // namespace

// Returns false after reporting a problem; out may be partly filled by then, as op is written
// before the other members are checked. With tapOnly set, an operation that isTapOperation rejects
// is refused even when it is otherwise well formed.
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
                   {"release", Op::Release},
                   {"showAgain", Op::ShowAgain},
                   {"pass", Op::Pass},
                   {"passHidden", Op::PassHidden},
                   {"createUnlessIdling", Op::CreateUnlessIdling}}))
        return false;
    // The choice above has already matched "op" against its names, so reading it back as a string
    // for the message cannot fail.
    if (tapOnly && !isTapOperation(out.op))
        return f.fail("op", "a tap runs finish, create or finishFunction only, got \"" +
                                f.find("op")->get<std::string>() + "\"");
    switch (out.op) {
    case Op::Finish:
    case Op::Create:
    case Op::FinishFunction:
    case Op::Release:
    case Op::Pass:
    case Op::PassHidden:
        f.string("guide", out.guide, true, true);
        f.integer("step", out.step, 1, kMostSteps, true);
        break;
    case Op::CreateUnlessIdling:
        // Reads its two extra members, then falls through on purpose to share guide, step and
        // otherwise with the two operations below.
        f.integer("level", out.level, 1, kMostLevel, true);
        f.boolean("onField", out.onField);
        [[fallthrough]];
    case Op::ShowAgain:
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
    // The results of the single reads are not looked at above; this call gives the verdict on all
    // of them.
    return f.ok();
}

// Operations run strictly in list order, so a finish placed before a create takes effect first.
// des is used only by a log operation with withDes and may be null, which logs an empty text.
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
            // Takes step when the player has draw data and otherwise when there is none: with step
            // 3 and otherwise 5, an empty list creates step 5.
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
        case GuideAction::Op::ShowAgain:
            // The replacement is created only if the manager confirms the step for this guide; if
            // not, the operation does nothing.
            if (m.CheckCurrentExecute(a.guide, a.step)) {
                engine::logInfo(kTag, "step ", a.step, " of \"", a.guide, "\" will not come; step ", a.otherwise,
                                " shown in its place");
                m.CreateNewbieGuide(a.guide, a.otherwise);
            }
            break;
        case GuideAction::Op::Pass:
            m.PassStep(a.guide, a.step, "its screen reports it done");
            break;
        case GuideAction::Op::PassHidden:
            // A step that is visible now is left for the player to finish; only one that is not
            // showing is passed.
            if (!onScreen(a.guide, a.step))
                m.PassStep(a.guide, a.step, "what it points at will not come");
            break;
        case GuideAction::Op::CreateUnlessIdling:
            // This break leaves the switch, not the loop, so the operations after this one still
            // run.
            if (a.onField && !battleShowManager().isShow())
                break;
            // Three outcomes: not idling on the level creates step; idling there passes step and
            // creates otherwise; idling with PassStep refusing creates nothing.
            if (!Data_Battle_Onhook().isOnhookLevel(a.level))
                m.CreateNewbieGuide(a.guide, a.step);
            else if (m.PassStep(a.guide, a.step, "idling on level " + std::to_string(a.level) + " already"))
                m.CreateNewbieGuide(a.guide, a.otherwise);
            break;
        }
    }
}

} // namespace app
