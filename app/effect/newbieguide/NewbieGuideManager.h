#pragma once
// The newbie guide's manager: the guide value the game server keeps for the player, the ordered
// guide that runs and its due step, the control positions that screens publish, and the flags
// screens set for the guide. It starts steps ("newbieguide", "create") and closes them
// ("newbieguide", "finish") on request, testing each request against the running guide and the
// due step, and sends the raised guide value to the server once per guide. It draws nothing.
//
// Guide value: value mod 100 is the OrderKey of the ordered guide to run next (11 once all ten
// are through), the hundreds digit marks the hire guide as shown, the thousands digit the
// encounter guide.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace app {

struct GuideRecord;

// A guided control: its centre in world coordinates, its width and height.
struct GuideRect {
    double pos_x = 0, pos_y = 0, w = 0, h = 0;
};

// A view that takes the guide's display switch. Nothing provides one yet.
class GuideDisplayView {
public:
    virtual ~GuideDisplayView() = default;
    virtual void setDisplayControl(bool display) = 0;
};

class GuideManager {
public:
    int64_t EexecuteMark = 0;
    int64_t EexecuteStepPos = 100; // matches no guide: nothing runs before the role data
    bool IsFinish = true;
    int CurrentStepPos = 1;
    bool IsCloseMoveTounch = false;
    std::map<std::string, bool> logicConfig; // "UI_Onhook_offline": the idle report is on screen
    std::map<std::string, GuideRect> ControlPos;
    std::map<std::string, std::set<engine::NodePtr>> externalEffectPool;
    GuideDisplayView* NewbieGuideUI = nullptr;
    std::vector<std::string> ShowConfig = {"dialog", "controlpos", "openstory", "prompt", "lightspotEffect"};
    int64_t LogicStep_Valuse = 100;
    // The steps let go so far, and the last of them ("<key> <step>"), why included: a watcher of
    // the shown step tells a step that moved on from one its screen let go.
    int64_t ReleasedCount = 0;
    std::string LastReleased;
    std::string LastReleasedWhy;
    // The same for the steps that stopped while being shown (a control key never published or
    // gone, a text missing): nothing was drawn for them.
    int64_t StoppedCount = 0;
    std::string LastStopped;
    std::string LastStoppedWhy;
    int64_t EmbattleGuideCheckPos = -1;

    // ---- ordered guides
    void CreateNewbieGuide(const std::string& key, int step);
    bool FinishStepLogic(const std::string& key, int step);
    void EnterGameExecute();
    void CheckEexecuteStepPos();
    // The shown step let go: when `key` runs with `step` due, ("newbieguide", "finish") alone;
    // the due step and the value stay, so the screen that shows the step can show it again.
    // `why` goes into its one log line.
    bool ReleaseStep(const std::string& key, int step, const std::string& why = "");
    // Counts a let-go (ReleaseStep's, or a function guide's step let go by its screen).
    void noteLetGo(const std::string& key, int step, const std::string& why);
    // Counts a step that stopped while being shown, with its one log line.
    void noteStopped(const std::string& key, int step, const std::string& why);
    // The step counts as done without its press: when `key` runs with `step` or an earlier step
    // due, `step` becomes the due one and is finished (saving, when it is the saving step).
    bool PassStep(const std::string& key, int step, const std::string& why);
    const GuideRecord* getNewbieGuideConfigByKey(int64_t orderKey) const;
    bool CheckCurrentExecute(const std::string& key, int step) const;
    // False when refused; nothing when the flag went (or would go) to the guide view.
    std::optional<bool> SetGuidDisplayContrl(const std::string& key, int step, bool display);
    // 0 for no record; the place of `index` in the record's running order, none when absent.
    std::optional<int> getGuideStepOrderByID(const GuideRecord* record, int index) const;

    // ---- control positions
    void SetNewbieGuideConfigByPos(const std::string& key, GuideRect rect) { ControlPos[key] = rect; }
    // Storing nothing removes the key.
    void SetNewbieGuideConfigByPos(const std::string& key, std::optional<GuideRect> rect);
    std::optional<GuideRect> getNewbieGuideConfigPosByKey(const std::string& key) const;
    void initGuidePos();

    // ---- display nodes registered under a key
    void addExternalEffect(const std::string& key, const engine::NodePtr& node);
    void removeExternalEffectShow(const std::string& key);

    void ExecuteTeshuLogicStep();
    void EmbattleGuideLogic(int ignored);

    // ---- function guides (one step each, shown once per player)
    void CreateFunctionGuide(const std::string& key, int step);
    // True when done; false for no such guide; nothing while the guide is not shown.
    std::optional<bool> FinishFunctionGuideStepLogic(const std::string& key, int step);
    void FunctionGuideCheckLogic();
    // The record's actions, by the guide's key.
    void checkLog(const std::string& key);
    bool openLog(const std::string& key);
    void finishLog(const std::string& key);

    // The guide value of the role data at a role login: value, position, the ordered guides'
    // check and the function guides' check, in this order. After a reconnect a value equal to
    // the one this client holds leaves the running guide and its due step as they are, and so
    // does one below the value this client saved since the login (the save went out after the
    // server composed its data, or was lost with the link): the client's is kept and sent again.
    // Any other value moves the guide as at a login.
    void takeRoleGuideValue(int64_t value, bool reconnect = false);

private:
    void sendGuideValue();
    // The highest value this client sent since the role's login; 0 while none.
    int64_t savedMark_ = 0;
};

GuideManager& NewbieGuideManager();
// The manager back at its load values (its tables are the module's; see loadNewbieGuideManager).
void resetNewbieGuideManager();

// The guide manager's module: its two tables first, then the load-time positions.
void loadNewbieGuideManager();

} // namespace app
