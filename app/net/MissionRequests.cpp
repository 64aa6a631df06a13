/*
 * Pairs each sign-in or mission request's id with its field struct and hands both to sendRequest;
 * the mission claim alone carries a field, the mission's id.
 */
#include "app/net/MissionRequests.h"

#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"

namespace app {

void sendQiandao() {
    msgwire::sendRequest(MSG_C2MS_QIANDAO, msgwire::NoFields{});
}

void sendBuqian() {
    msgwire::sendRequest(MSG_C2MS_BUQIAN, msgwire::NoFields{});
}

void sendGetMissionData() {
    msgwire::sendRequest(MSG_C2MS_GET_MISSION_DATA, msgwire::NoFields{});
}

void sendCompleteMission(int64_t id) {
    msgwire::sendRequest(MSG_C2MS_COMPLETE_MISSION, msgwire::IntRequest{id});
}

} // namespace app
