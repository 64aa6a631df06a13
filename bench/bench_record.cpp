// Battle record reading: one record of 5,000 actions (two targets each, some with on-hit buffs
// and vanishing buffs) read into its tree with every check, against reading the same integers
// one by one with nothing built.
#include <benchmark/benchmark.h>

#include "app/models/Data_Battle_Msg.h"

namespace {

// Measures what the record parser adds on top of plain integer reading. bigRecord writes one
// synthetic record, integer by integer, and both benchmarks convert it to a receive message before
// timing starts. One then parses it into a tree, the other only sums its fields, and both report
// throughput from the same frame size.
engine::CSendMsg bigRecord() {
    constexpr int64_t kBouts = 50, kActionsPerBout = 100;
    engine::CSendMsg m(0x00030104u);
    auto put = [&](std::initializer_list<int64_t> values) {
        for (int64_t v : values)
            m.WriteInt(v);
    };
    put({1, 0, 500000, 1, kBouts, 100});
    for (int side = 0; side < 2; ++side) {
        // The opening fields already end with the 100 that stands ahead of the first side, so only
        // the second side writes its own.
        if (side)
            put({100});
        put({1, 1, 9});
        for (int64_t pos = 1; pos <= 9; ++pos)
            put({100000 + pos, 0, 0, pos});
        put({0});
    }
    put({1, 1, 9});
    for (int64_t pos = 1; pos <= 9; ++pos)
        put({pos, 50000, 50000});
    put({1, 9});
    for (int64_t pos = 1; pos <= 9; ++pos)
        put({pos, 50000, 50000});
    put({0, kBouts});
    for (int64_t b = 0; b < kBouts; ++b) {
        put({1, 2, 3, 1000, 1, 2103, -100, 0, kActionsPerBout});
        for (int64_t a = 0; a < kActionsPerBout; ++a) {
            // Camps alternate and each pair of actions shares a position from 1 to 9: a = 21 gives
            // camp 2, foe 1 and pos 2.
            const int64_t camp = 1 + (a & 1), foe = 3 - camp, pos = 1 + (a / 2) % 9;
            // Fields carry no names, so an action without this entry must still write a 0 in its
            // place, or every later field would shift.
            if (a % 10 == 0)
                put({1, foe, pos, 2201});
            else
                put({0});
            put({camp, pos, 10014501, 2});
            put({foe, pos, 1, 0, 1, 0, a % 7 == 0, -120, -1});
            if (a % 5 == 0)
                put({1, 1711, 0, 1, camp, pos, -60, 4000, 0});
            else
                put({0});
            // The second target is the next position, with 9 wrapping to 1, so it never equals the
            // first.
            put({foe, 1 + pos % 9, 2, 0, 1, 0, 0, -40, 3000, 0});
        }
    }
    return m;
}

void BM_ParseRecord5000Actions(benchmark::State& state) {
    const engine::CSendMsg send = bigRecord();
    const engine::CRecvMsg original = engine::CRecvMsg::fromSend(send);
    size_t actions = 0;
    for (auto _ : state) {
        // Reading uses up the message's fields, so every iteration needs its own unread copy.
        engine::CRecvMsg msg = original;
        app::BattleRecordPtr r = app::model_msg::parseBattleRecord(msg, 30, "");
        if (!r)
            state.SkipWithError("record refused");
        // Reset per iteration so that the counter shows one record's 50 x 100 = 5,000 actions, not
        // a running total.
        actions = 0;
        for (const auto& bout : r->fightData.InningsData[0].boutData)
            actions += bout.actionData.size();
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(send.frameSize()));
    state.counters["actions"] = double(actions);
    state.counters["record_bytes"] = double(send.frameSize());
}
BENCHMARK(BM_ParseRecord5000Actions)->Unit(benchmark::kMicrosecond);

// The floor: the same integers read one by one, nothing built.
void BM_ReadRecordIntegersOnly(benchmark::State& state) {
    const engine::CSendMsg send = bigRecord();
    const engine::CRecvMsg original = engine::CRecvMsg::fromSend(send);
    for (auto _ : state) {
        engine::CRecvMsg msg = original;
        int64_t sum = 0;
        while (msg.remainingFields())
            sum += msg.ReadIntData();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(send.frameSize()));
}
BENCHMARK(BM_ReadRecordIntegersOnly)->Unit(benchmark::kMicrosecond);

} // namespace
