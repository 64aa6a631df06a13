#pragma once
// What the replies that bring a mode battle share: the result data of a fought record, queueing
// and announcing it, and the report of a start that brought no playable record.
#include <cstdint>
#include <string>

#include "app/models/battleData.h"
#include "engine/net/CTcpClient.h"

namespace app::modebattle {

// The result data every battle reply starts from: the record's result, total damage and bouts.
BattleResultData commonResult(const battleData& record);

// Reads the record at the message's read position; nothing (logged with the reply's name) when
// it cannot be replayed.
BattleRecordPtr readRecord(engine::CRecvMsg& msg, int64_t fightType, std::string des);

// Queues the record; true when the play queue took it (a full queue refuses it with a line, and
// the record already waiting brings its own switch).
bool queue(const BattleRecordPtr& record);

// ("battlefield", "executebattle_fail"): the start brought no playable record, so that the battle
// request queue goes on.
void reportFailedStart();

// Whether the battle request queue's latest send is a start of `battleType` still awaiting its
// record.
bool recordAwaited(int64_t battleType);
// The failure report, only while a start of `battleType` awaits its record: the reply to a
// request of another road (a paying encounter choice, an attack on a free seat) leaves another
// mode's awaited start alone.
void reportFailedStartOf(int64_t battleType);

} // namespace app::modebattle
