#pragma once
// The fight summary (`UI_Onhook_offline`, layout onhook_offline): what the server's idle fights
// brought while the player was away ("离线战斗信息") or what one quick combat brought
// ("快速战斗信息"): the time covered, the fights, experience, silver, fragments, equipment by
// quality with what a full bag threw away, and items. While one is on screen the guide holds
// back its game-entry step.
#include <memory>
#include <string>
#include <vector>

#include "app/models/Data_Battle.h"
#include "app/views/battlefield/OnhookPopupBase.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace app {

class richTextListView;

inline constexpr const char* kOnhookOfflineLayout = "ui_instance/battlefield/onhook_offline";
inline constexpr const char* kOfflineTitle = "离线战斗信息";
inline constexpr const char* kQuickFightTitle = "快速战斗信息";
inline constexpr const char* kOfflineExitGuideKey = "onhook_offline_exit";
inline constexpr const char* kOfflineGuideFlag = "UI_Onhook_offline";

// The summary's markup lines for a record, one push each, in order.
std::vector<std::string> onhookSummaryLines(const IdleResultRecord& data);

class UI_Onhook_offline : public OnhookPopupBase {
public:
    UI_Onhook_offline();
    ~UI_Onhook_offline() override;
    static std::shared_ptr<UI_Onhook_offline> create() { return std::make_shared<UI_Onhook_offline>(); }
    std::string_view typeName() const override { return "UI_Onhook_offline"; }

    void registerEvent();
    void UpdateShowData(int viewtype, const IdleResultRecord& data);
    void updateGuidePos();
    void releaselogic();
    void onEnterTransitionDidFinish() override;
    void cleanup() override;

    std::string titleText;
    engine::ui::Text* title = nullptr;
    engine::Node* infolist = nullptr;
    engine::ui::Button* exitButton = nullptr;
    std::shared_ptr<richTextListView> list;

private:
    void onExitPressed();
};

} // namespace app
