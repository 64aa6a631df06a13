#pragma once
// Stand-ins of the battle's services for the replay's tests:
//   - `HurtPromptRecorder` and `BufManagerRecorder` keep the hurt numbers and the buffs the replay
//     hands over, for tests that look at the queued records themselves;
//   - `actor_placeholder` keeps the battle actor's states and HP rules drawn as a box labelled with
//     the hero id and its HP, whose entrance ends 0.5 s after it starts: for the replay's tests
//     where the pacing of real clips does not matter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/actors/BattleUnit.h"
#include "app/commonLib/Value.h"
#include "app/effect/BattleSeams.h"
#include "engine/core/Node.h"

namespace testsupport {

class HurtPromptRecorder : public app::HurtPromptQueue {
public:
    void AddPromptObject(const app::HurtPrompt& prompt) override;
    void clearPrompt() override { queued.clear(); }
    std::vector<app::HurtPrompt> queued;
};

class BufManagerRecorder : public app::BufManagerService {
public:
    struct Entry {
        app::BattleUnit* aim;
        int64_t skillID;
    };
    void CreateBuf(app::BattleUnit& aim, int64_t skillID) override;
    std::vector<Entry> made;
};

class actor_placeholder : public app::BattleUnit {
public:
    explicit actor_placeholder(const app::ActorParams& p);
    ~actor_placeholder() override;

    std::string getState() const override { return state_; }
    bool doEvent(const std::string& name, const app::Value& args = {}) override;
    bool DeadCheck() override;
    void setHpShow(bool visible) override;
    void setSumHp(int64_t max) override;
    void updata_hp(int64_t hp) override;
    void UpDataCurrentHp(int64_t change, bool dead) override;
    void RemoveBuff(int64_t buffId) override;
    void setSkillPromptShow(const std::string& name) override;
    int64_t currentHp() const override { return hp_; }
    int64_t sumHp() const override { return sumHp_; }

    // What the box shows: "<template id> <hp>/<max>", and the bar in per cent (0 for a maximum
    // of 0 or less: an empty bar).
    std::string label() const;
    double barPercent() const;
    const std::string& skillPrompt() const { return prompt_; }
    bool hpShown() const { return hpShown_; }
    engine::Node* box() const { return box_.get(); }

private:
    void redraw();
    std::string state_ = "none";
    int64_t hp_ = 0, sumHp_ = 0;
    bool hpShown_ = false;
    std::string prompt_;
    engine::NodePtr box_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace testsupport
