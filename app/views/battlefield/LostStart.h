#pragma once
// The fate of a mode start whose record a lost connection took. The server may have read the
// start, fought it and counted it (a challenge spent, a rank taken, an entry gone) although the
// client never saw its record; no record of such a fight is kept, so at the reconnect the client
// reads what the server decided from the state it asks for again, against the state it kept at
// the send, and tells the player that: the result with what it brought when the state shows it,
// a fight settled whose result is not known when only its count shows, the refusal only when the
// state shows the start was not fought, and, when nothing can tell, that the result was lost with
// the connection. One judge per start kind keeps its state at the send and reads the fate.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/views/battlefield/control_Battlefield.h"

namespace app {

// The toasts of a lost start whose fate the client cannot read in full.
// The server counted the fight, but what it decided is not in the state asked again.
inline constexpr const char* kLostStartSettledText = "网络中断,战斗已结算,战报随连接丢失";
// Nothing tells whether the server fought it.
inline constexpr const char* kLostStartUnknownText = "网络中断,战斗结果未能获知";
// The arena's and the encounter's outcomes; what the fight brought follows.
inline constexpr const char* kLostArenaStartWonText = "网络中断,战斗已结算:竞技场挑战胜利";
inline constexpr const char* kLostArenaStartLostText = "网络中断,战斗已结算:竞技场挑战失败";
inline constexpr const char* kLostArenaStartSettledText = "网络中断,战斗已结算:竞技场挑战结果未能获知";
inline constexpr const char* kLostEncounterStartWonText = "网络中断,战斗已结算:奇遇挑战胜利";
inline constexpr const char* kLostEncounterStartLostText = "网络中断,战斗已结算:奇遇挑战失败";
inline constexpr const char* kLostEncounterStartSettledText = "网络中断,战斗已结算:奇遇已完成";

enum class LostStartFate {
    NotFought, // the state shows the server did not fight it: a refused start
    Won,
    Lost,
    Settled, // fought and counted, its result unknown
    Unknown, // nothing tells whether it was fought
};

struct LostStartOutcome {
    LostStartFate fate = LostStartFate::Unknown;
    std::string text; // the toast; empty for a start not fought (the refusal's toast)
};

class LostStartJudge {
public:
    virtual ~LostStartJudge() = default;
    // At the reconnect: asks for the state that tells the fate again (the requests the screens
    // make) and names the global event that says it has come; none when the state the reconnect
    // brings anyway tells it.
    virtual std::optional<std::pair<std::string, std::string>> askAgain() { return std::nullopt; }
    // `heard`: the state asked again has come (false after the time-out).
    virtual LostStartOutcome judge(bool heard) = 0;
    // After the outcome is told: what the fight's end would have done for the screens.
    virtual void after() {}
};

// The judge of a start, with the state at its send; none for a start that brings no mode fight.
std::unique_ptr<LostStartJudge> lostStartJudgeFor(const BattleRequest& request);
// Every event a judge may wait for.
const std::vector<std::pair<std::string, std::string>>& lostStartStateEvents();
// What a fight brought as the state shows it: the silver and the tokens since the send, "" for none.
std::string lostStartGains(int64_t silver, int64_t tokens);

} // namespace app
