#pragma once
// The six battle-mode controllers that take the idle battle's place for one fight each: boss
// challenge ("challengeboss", 31), friend duel ("friendsfight", 34), arena ("jjc", 3), guild war
// ("juntuan", 43), encounter and revenge ("qiyu", 33) and the test battle ("testbattlefield",
// 32). Each answers (prefix, "execute_request_msg") by sending its start message, (prefix,
// "initialize") by putting up its exit button and starting the replay of the switched record
// (its entrance one second later), and (prefix, "over") by its end action.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/public/WarCfg.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace app {

inline constexpr double kEntranceDelaySeconds = 1.0;

class control_ModeSystem {
public:
    control_ModeSystem(std::string prefix, int64_t battleType);
    virtual ~control_ModeSystem();
    control_ModeSystem(const control_ModeSystem&) = delete;
    control_ModeSystem& operator=(const control_ModeSystem&) = delete;

    const std::string& prefix() const { return prefix_; }
    int64_t battleType() const { return battleType_; }

    int LogicState = 0;
    engine::NodePtr boss_CloseButton;

    virtual void onRequest(const Value& payload) = 0;
    virtual void onInitialize();
    virtual void onCreate();
    virtual void onOver(engine::EventCustom& e);

protected:
    // The description that replaces the record's, or none.
    virtual std::optional<std::string> description() const { return std::nullopt; }
    virtual void exitAction();
    virtual bool clearsPausePoint() const { return true; }
    // The replay of the switched record, its entrance kEntranceDelaySeconds later on `on`.
    void startReplay(engine::Node* on);

    std::string prefix_;
    int64_t battleType_;
    std::vector<engine::ListenerId> listeners_;
};

class control_BossSystem : public control_ModeSystem {
public:
    control_BossSystem();
    void onRequest(const Value& payload) override;
    void onOver(engine::EventCustom& e) override;
    std::optional<WarLevelRow> challengLevel;

protected:
    std::optional<std::string> description() const override;
};

// A duel whose start fails (refused, a reply without a record, or no reply within the battle
// watchdog's time) leaves the battle view and shows the friends screens again, as its exit does.
class control_FriendSystem : public control_ModeSystem {
public:
    control_FriendSystem();
    ~control_FriendSystem() override;
    void onRequest(const Value& payload) override;
    void onInitialize() override;
    void onOver(engine::EventCustom& e) override;
    bool awaitingStart() const { return awaiting_; }

protected:
    void exitAction() override;

private:
    void giveUp(const char* why);
    bool awaiting_ = false;
};

class control_JJCSystem : public control_ModeSystem {
public:
    control_JJCSystem();
    void onRequest(const Value& payload) override;
    void onOver(engine::EventCustom& e) override;

protected:
    void exitAction() override;
};

class control_JuntuanSystem : public control_ModeSystem {
public:
    control_JuntuanSystem();
    void onRequest(const Value& payload) override;
    void onInitialize() override;
    void onOver(engine::EventCustom& e) override;

protected:
    void exitAction() override;
};

class control_QiyuSystem : public control_ModeSystem {
public:
    control_QiyuSystem();
    void onRequest(const Value& payload) override;
};

class control_testSystem : public control_ModeSystem {
public:
    control_testSystem();
    void onRequest(const Value& payload) override;
    void onInitialize() override;
    void onCreate() override;
    void onOver(engine::EventCustom& e) override;

protected:
    std::optional<std::string> description() const override { return std::string("测试战场"); }
    bool clearsPausePoint() const override { return false; }
};

control_BossSystem& Control_BossSystem();
// The six controllers, created in load order (boss, test, encounter, friend, arena, guild war).
void loadBattleModes();
void resetBattleModes();
bool areBattleModesLoaded();
// The controller of a prefix, or null.
control_ModeSystem* battleMode(const std::string& prefix);

} // namespace app
