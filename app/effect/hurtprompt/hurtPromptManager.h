#pragma once
// The floating hurt numbers: `hurtPromptManager` queues prompt records per target (by the
// target's `getId`) and, on a tick of 0.1 s, starts at most one prompt per target, in the order
// they were added; `HurtPrompt_view` is one prompt on battle layer 3 at the target's depth:
// a red number for damage, blue for healing, the critical font with its word, or the miss word.
// Starting a prompt makes the target react: a hit across camps (not a miss, not when dead), a
// dodge on a miss.
//
// The manager is a node of the battle view's logic node (its per-frame update runs while it is
// in the running scene); the one made by `create` is published as `HurtPromptManager()`. A
// manager not yet in any tree puts itself under the battle view's logic node when the first
// record comes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/effect/BattleSeams.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace engine::ui {
class TextAtlas;
class ImageView;
} // namespace engine::ui

namespace app {

// The number font of a type and value; empty when the type shows no number.
struct HurtFont {
    std::string image;
    int width = 0, height = 0;
};
HurtFont hurtFontFor(int hurtType, int64_t valuse);
// The number's text: "/" for 0 or below, "." above, then the absolute value.
std::string hurtNumberText(int64_t valuse);

class hurtPromptManager : public engine::Node, public HurtPromptQueue {
public:
    static constexpr double CONSET_CONFIG_INTERVAL_TIME = 0.1;

    // A new manager, published as HurtPromptManager().
    static std::shared_ptr<hurtPromptManager> create();
    std::string_view typeName() const override { return "hurtPromptManager"; }

    void AddPromptObject(const HurtPrompt& prompt) override;
    void clearPrompt() override { ObjectPool.clear(); }
    // The per-frame update.
    void CreateLogic(float dt);
    void onEnter() override;

    struct Queue {
        int createMark = 1;
        int count = 1;
        std::map<int, HurtPrompt> promptData;
    };
    std::map<int, Queue> ObjectPool;
    double interval_Time = 0;

private:
    engine::SchedulerHandle update_ = 0;
};

class HurtPrompt_view : public engine::Node {
public:
    static constexpr const char* kLayout = "ui_instance/battlefield/hurtprompt";
    static constexpr const char* kSheet = "ui_image/battle/battle_ui.plist";
    static constexpr const char* kCriticalFrame = "ui_image/battle/battle_ui/hurtprompt_0.png";
    static constexpr const char* kMissFrame = "ui_image/battle/battle_ui/hurtprompt_1.png";

    HurtPrompt_view();
    std::string_view typeName() const override { return "HurtPrompt_view"; }
    // Sets the prompt up from the record and starts it; once, right after construction.
    void createHurtHPShow(const HurtPrompt& record);

    engine::Node* layout() const { return layout_.get(); }
    engine::ui::TextAtlas* number() const { return number_; }
    engine::ui::ImageView* typeWord() const { return hurttype_; }

private:
    void show();
    engine::Node* layer0_ = nullptr;
    engine::NodePtr layout_;
    std::shared_ptr<engine::Timeline> timeline_;
    engine::ui::TextAtlas* number_ = nullptr;
    engine::ui::ImageView* hurttype_ = nullptr;
};

} // namespace app
