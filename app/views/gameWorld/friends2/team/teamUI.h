#pragma once
// The read-only team view (`teamUI`): another player's team as a friend record carries it (see
// app/models/player/model_teamSnapshot.h). It shows the player's name and total power, a hero
// icon with its awakening mark on each occupied team position, and for the selected position
// (1 at first) the hero's name, power, large picture and four equipment slots, an attribute panel
// and, behind it, a skill panel. Nothing can be changed: the view sends no request and listens to
// no event.
//
// UIManager::createFriendTeamDialog makes it, binds it with `update` and puts it centred on the
// notice layer; it shows at once and closes with the pop-back. Several may be open at once.
//
// A position the record gives no hero or no values shows empty panels; a slot without an `id` is
// empty. The close keeps the goods sheet, which the loading scene loads for the whole game world.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/models/player/model_friendsManager.h"
#include "app/public/heroConfig.h"
#include "app/views/dialogs/GameDialogs.h"

namespace engine::ui {
class ListView;
class ImageView;
} // namespace engine::ui

namespace app {

class IconBase;
class skill_info_item_node;

inline constexpr const char* kTeamViewLayout = "ui_instance/friends2/team/team2_team_node";

// The skills the three icons show (0: the icon is hidden): icon 1 the first active skill; icon 2
// the second, else the first passive one; icon 3 the third, else the first passive one when there
// are exactly two active ones. The passive skill so takes the icon after the last active one.
std::array<int, 3> teamViewSkillIcons(const HeroSkillSet& set);
// The skill list's rows: every active skill in order, then the first passive one.
std::vector<int> teamViewSkillList(const HeroSkillSet& set);

// A rate as the view writes it: times 100 with "%6.2f", then "%" (0.95 -> " 95.00%").
std::string teamViewPercent(double rate);

class teamUI : public GameDialog {
public:
    teamUI();
    ~teamUI() override;
    std::string_view typeName() const override { return "teamUI"; }

    void update(const friends& record);
    // Shows position p in the panels (what a tap on its icon does, without the sound).
    void showPosition(int64_t p);
    int64_t selected() const { return selected_; }

    const friends& record() const { return record_; }
    // The icon drawn on position p (1 to 12), null where none is.
    IconBase* positionIcon(int64_t p) const;
    // The icon in equipment slot s (1 to 4) of the hero panel, null where none is.
    IconBase* slotIcon(int64_t s) const;
    const std::vector<std::unique_ptr<skill_info_item_node>>& skillRows() const { return skillRows_; }

private:
    void bind();
    void drawPositions();
    void selectMarker(int64_t p);
    void drawHero(int heroId, const TeamMemberAttr* attr);
    void drawSlots(const TeamMemberAttr* attr);
    void drawRows(int heroId, const TeamMemberAttr* attr);
    void drawSkills(int heroId);
    void showSkillPanel(bool skills);

    friends record_;
    int64_t selected_ = 1;
    engine::Node* main_ = nullptr;
    std::array<engine::Node*, 12> positions_{};
    std::array<std::shared_ptr<IconBase>, 12> positionIcons_;
    engine::Node* heroPanel_ = nullptr;
    std::array<engine::Node*, 4> slots_{};
    std::array<std::shared_ptr<IconBase>, 4> slotIcons_;
    engine::Node* attrPanel_ = nullptr;
    engine::Node* skillPanel_ = nullptr;
    engine::ui::ListView* skillList_ = nullptr;
    engine::NodePtr rowModel_;
    std::vector<std::unique_ptr<skill_info_item_node>> skillRows_;
};

} // namespace app
