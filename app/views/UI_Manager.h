#pragma once
// The UI manager (UIManager): the one table through which the client raises prompts and makes
// icons. It holds two parts:
//
// - The prompt factory (UI_Manager_prompts.cpp). It keeps nothing itself; every prompt is a view
//   of its own that owns its parameter record.
//
//     UIManager::CreatePrompt_Bar("...");                      // a toast
//     UIManager::CreatePrompt_NetMsgErrorDescribe(code);       // a result code's text
//     WaitParams wait;                                         // fields left out keep their defaults
//     wait.mark = "loginwait";
//     wait.content = "...";
//     UIManager::CreatePrompt_Wait(std::move(wait));
//     dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", "loginwait"}}));
//     OperateParams ask;
//     ask.content = "...";
//     ask.listenButton = [](int result) { if (result == 1) ... };
//     UIManager::CreatePrompt_Operate_1(std::move(ask));
//
//   The prompts made for a layer go to the centre of that layer of the current scene with z order
//   0 (a later prompt draws above an earlier one) and belong to that scene: replacing it removes
//   them with their listeners and timers. Without a current scene the view is made, logged and
//   returned unplaced. The notice layer lies above the game-world screens and below the touch
//   lock; the reconnect layer lies above everything and keeps its touches during a lock.
//
//   The prompts that the connection and login code show (UIManager_CreatePrompt_Bar and the two
//   beside it) log their text at Info and go to the prompt factory in force (PromptFactory): the
//   UI manager's, unless another one was put in front of it.
//
// - The icon templates (UI_Manager_icons.cpp): the four templates kept for the whole process and
//   copied by every icon, the large hero portrait and the red-dot marker. Loading the module
//   (UIManager::load) builds the four templates from their layout files and makes the reconnect
//   logic.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/public/info_code.h"
#include "app/views/prompt/PromptParams.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "app/views/prompt/UI_Prompt_Wait.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace app {

class tipView;
class teamUI;
struct friends;
class GameDialog;
class equipment;

// ---------------------------------------------------------------- the prompt factory

namespace UIManager {

inline constexpr const char* kBattleResLoadMark = "loadbattleres";
inline constexpr const char* kBattleResLoadText = "请稍等战场切换正在拼命载入资源...";
inline constexpr const char* kResumeConnectMark = "ResumeConnect";
inline constexpr const char* kResumeConnectText = "请稍等正在拼命连接服务器";

// A modal wait prompt on the notice layer, closed by ("prompt", "wait_close", {markType = mark})
// or by its time-out (counted from the end of its opening), calling fininshCallBack once.
std::shared_ptr<UI_Prompt_Wait> CreatePrompt_Wait(WaitParams params);
// The wait panel on the reconnect layer, driven by its callbacks; its caller removes it.
std::shared_ptr<UI_Prompt_Wait_0> CreatePrompt_Wait_0(Wait0Params params);
// A two-button question on the notice layer; the answer through the bus (event form).
std::shared_ptr<UI_Prompt_Operate> CreatePrompt_Operate(OperateParams params);
// The same question answered by a direct call of listenButton.
std::shared_ptr<UI_Prompt_Operate_1> CreatePrompt_Operate_1(OperateParams params);
// A toast on the notice layer; it removes itself.
std::shared_ptr<UI_Prompt_Bar> CreatePrompt_Bar(BarParams params);
std::shared_ptr<UI_Prompt_Bar> CreatePrompt_Bar(const std::string& content);
void CreateSamplePrompt(const std::string& text);
// A toast with the text of a result code ("未知的描述信息" and the code for one without a text).
void CreatePrompt_NetMsgErrorDescribe(ResultCode code);
// The guide bubble, positioned at (x, y) and added nowhere: its owner adds it.
std::shared_ptr<UI_Prompt_Guide> CreatePrompt_Guide(const GuideParams& params);
// The notice board, filled from the server-info notice text, on the notice layer.
std::shared_ptr<UI_Gonggao> CreateGameGonggao();
// The battle-switch wait panel at (-640, -360), added nowhere: the battle loader places and
// removes it.
std::shared_ptr<UI_Prompt_BattleRes_Load> CreatePrompt_BattleResLoad();
std::shared_ptr<UI_Prompt_BattleRes_Load> CreatePrompt_BattleConnect();
// A wait prompt on the notice layer marked "ResumeConnect" whose touches go to the reconnect
// logic (the reconnect flow itself uses CreatePrompt_Wait_0).
std::shared_ptr<UI_Prompt_Wait> CreatePrompt_ResumeConnect();
// The two-button test screen, at the notice layer's origin.
std::shared_ptr<UI_Prompt_Operate_test> CreatePrompt_Operatetest();

} // namespace UIManager

// The prompts of the connection and login code, through the prompt factory in force.
// A one-line toast.
void UIManager_CreatePrompt_Bar(const std::string& text);
// The toast of a failed reply: the code's text (getErrorDescribe).
void UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode code);
// A two-button prompt under `mark`, whose buttons only close it.
void UIManager_CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text);

// Where those prompts go. The base class is the UI manager's factory; a replacement that also
// wants them on screen calls the base.
class PromptFactory {
public:
    virtual ~PromptFactory() = default;
    virtual void CreatePrompt_Bar(const std::string& text);
    virtual void CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text);
};
// Null puts the UI manager's factory back.
void setPromptFactory(std::shared_ptr<PromptFactory> factory);

// ---------------------------------------------------------------- the icon templates

inline constexpr const char* HERO_ICON_TEMPLATE = "ui_templeate/icon/hero_icon";
inline constexpr const char* HERO_ICON_LARGE_TEMPLATE = "ui_templeate/icon/hero_icon_large";
inline constexpr const char* EQUIP_ICON_TEMPLATE = "ui_templeate/icon/equip_icon";
inline constexpr const char* GOODS_ICON_TEMPLATE = "ui_templeate/icon/goods_icon";

namespace UIManager {

// Builds the templates (again, when loaded a second time).
void load();
// Loads the four templates afresh; icons made afterwards copy the new ones.
void initializeUI();
// "hero_icon_large" gives the large template (loaded first when missing); any other type null.
engine::Node* getUITempleNode(const std::string& type);

// The icon factories: each makes the icon (a copy of the held template, or the given resource
// node) and draws it for the id.
std::shared_ptr<hero_icon> CreateAvatarPart(int heroTemplateId, const IconParams& params = {});
std::shared_ptr<hero_icon_large> CreateAvatarLargePart(int heroTemplateId, const IconParams& params = {});
std::shared_ptr<equip_icon> CreateEquipAvatarPart(int equipTemplateId, const IconParams& params = {});
std::shared_ptr<goods_icon> createGoodsAvatarPart(int id, const IconParams& params = {});
std::shared_ptr<formation_icon> createFormationIconControler();

// A drop kind: the constant shared with the server or a kind text that screens pass ("道具").
struct DropKind {
    DropKind(int k) : constant(k) {}
    DropKind(const char* t) : text(t) {}
    DropKind(std::string t) : text(std::move(t)) {}
    std::optional<int> constant;
    std::string text;
    std::string describe() const { return constant ? std::to_string(*constant) : text; }
};
// The icon of one reward, or null (an unknown kind, logged "未知类型", or fragment id 0).
std::shared_ptr<IconBase> CreateDropOutFrame(const DropKind& kind, int id);
// The older variant opened detail views the client no longer has: logs and gives null.
std::shared_ptr<IconBase> CreateDropOutFrame_News(const DropKind& kind, int id);
struct DropName {
    std::string name;
    std::optional<int> quality; // 1 to 6; none for an unknown kind or a missing template
};
DropName createDropName(const DropKind& kind, int id);

// One reward entry of the kept lists and the items-obtained popup.
struct RewardEntry {
    DropKind type_ = 0;
    int ID = 0;
    double num = 0;
    int lv = 0;
};
using RewardList = std::vector<RewardEntry>;

// The items-obtained popup with the list, at the centre of the notice layer.
void createGoodsGet(const RewardList& list);

// The kept reward lists of encounter and arena battles.
void QiyuSave(std::optional<RewardList> list);
void QiyuDisplay();
void JJCSave(std::optional<RewardList> list);
void JJCDisplay();
const std::optional<RewardList>& qiyu();
const std::optional<RewardList>& jjc();
// Forgets both kept lists (the process reset).
void resetKeptLists();

// The game dialogs (GameDialogs.h). Each goes to the notice layer of the current scene at z 0,
// at the centre (the mail dialog at the origin); each closes from its own button.
void createMailDialog(const Value& mail);
// The older mail screen's reading dialog over the mailbox's mail of that GUID.
void createMailDialog(const std::string& guid);
void createFriendsDialog(const Value& friendRecord);
void createFriendsDialog(const friends& friendRecord);
void createFriendsInviteDialog(const Value& player);
// The older friends screen's invitation dialog over a copy of the applicant's record.
void createFriendsInviteDialog(const friends& applicant);
void createFriendsMailDialog(const Value& addressee);
void createSettingDialog();
void createBossDialog(int64_t k);
void createZhaomuDialog(const Value& choices);
// The equipment dialog over the manager's own record (held by its GUID); null for no piece.
std::shared_ptr<GameDialog> createEquipDialog(const equipment* piece, const Value& fromTeam);
// {id[, isPreview]}: the item dialog; the quantity dialogs read the count from the item manager.
void createGoodsDialog(const Value& goods);
void createGoodsSaleDialog(const Value& entry);
void createGoodsUseDialog(const Value& entry);
void createFragmentFjDialog(const Value& entry);
void createMarketBuyDialog(const Value& row);
void createWujiangScreenDialog();
void createChooseScreenDialog();
void createAtlasDialog(const Value& hero);
// The equipment filter dialog (equip_screen).
void createEquipScreenDialog();
// The read-only team view of a friend record (app/models/player/model_teamSnapshot.h gives its
// shape and builds it from an arena player's information); null, logged, for a value that is not
// a record.
std::shared_ptr<teamUI> createFriendTeamDialog(const Value& record);
void unload();
// Kept outside any scene; screens clone them into their lists.
engine::Node* heroIconTemplate();
engine::Node* heroIconLargeTemplate();
engine::Node* equipIconTemplate();
engine::Node* goodsIconTemplate();

// A new red-dot marker, not yet placed or added anywhere.
std::shared_ptr<tipView> createTipView();

} // namespace UIManager

} // namespace app
