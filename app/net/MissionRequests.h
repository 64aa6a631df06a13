#pragma once
// The requests of the sign-in and mission screens, each sent through gameTcp(). None waits: the
// outcome comes back as the server's replies.
#include <cstdint>

namespace app {

// MSG_C2MS_QIANDAO: today's sign-in.
void sendQiandao();
// MSG_C2MS_BUQIAN: a make-up sign-in.
void sendBuqian();
// MSG_C2MS_GET_MISSION_DATA: the whole mission list.
void sendGetMissionData();
// MSG_C2MS_COMPLETE_MISSION {id}: the claim of a mission (the mission manager queues it).
void sendCompleteMission(int64_t id);

} // namespace app
