#pragma once
// What the idle bar, its cards and the idle popups read of the idle battle model and the player:
// the boss challenges and quick combats left today, the tokens held, the way the next boss
// challenge or quick combat would be paid, and the two info lines that depend on the player's
// level. The day's allowances come from the VIP row of the player's grade; the counts used are
// the server's (Data_Battle_Onhook).
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace app::onhookreads {

// Boss challenges allowed today by the VIP grade, and those left (never below 0).
int64_t bossChallengeAllowance();
int64_t getBossChallengeNum();
// Tokens held (never below 0).
int64_t getBossChallengeGoodsNum();
int64_t getQuickFightGoodsNum();
// 1 a daily boss challenge is left; 2 only tokens; 0 neither.
int checkIsCanBossChallenge();
// Quick combats the VIP grade lets the player buy today, and those left (never below 0).
int64_t quickFightAllowance();
int64_t getQuickFightNum();
// 0 a purchase is left today; 1 only tokens; 2 neither.
int getquickcombatType();

// The experience line of the info sheet and its colour; the level-up estimate.
struct InfoLine {
    std::string text;
    engine::Color3B color = engine::Color3B::white();
};
InfoLine getOnhookInfoDes_exp();
std::string getOnhookInfoDes_upGrade();

// The four auto-sell choices (all false at start and after a logout).
std::array<bool, 4>& sellType();
void resetSellType();

} // namespace app::onhookreads
