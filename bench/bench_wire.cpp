// Frame codec throughput: whole messages encoded and decoded, and one large frame read field by
// field, as the client does for every reply.
#include <benchmark/benchmark.h>

#include "engine/wire/Message.h"
#include "engine/wire/WireCodec.h"

namespace {

// 8 fields, shaped like a typical reply: ids, counts, a name and a ratio.
void writeTypical(engine::CSendMsg& m, int64_t i) {
    m.WriteInt(i);
    m.WriteInt(i * 7);
    m.WriteInt(-i);
    m.WriteString("关羽");
    m.WriteInt(100000 + i);
    m.WriteFloat(0.5 * static_cast<double>(i));
    m.WriteString("{00000000-0000-0000-0000-000000000000}");
    m.WriteInt(i & 0xFF);
}

// Encodes 1,000,000 messages into one stream, cuts it back into frames and reads every field.
void BM_EncodeDecodeMillion(benchmark::State& state) {
    constexpr int64_t kMessages = 1'000'000;
    std::vector<uint8_t> stream;
    stream.reserve(static_cast<size_t>(kMessages) * 120);
    engine::CSendMsg send(0);
    for (auto _ : state) {
        stream.clear();
        for (int64_t i = 0; i < kMessages; ++i) {
            send.reset(0x00040B00u + static_cast<uint32_t>(i & 31));
            writeTypical(send, i);
            auto f = send.frame();
            stream.insert(stream.end(), f.begin(), f.end());
        }
        engine::wire::FrameCutter cutter;
        cutter.append(stream);
        std::span<const uint8_t> body;
        std::string error;
        int64_t sum = 0;
        while (cutter.next(body, error) == engine::wire::FrameCutter::Status::Frame) {
            auto msg = engine::CRecvMsg::fromBody(body);
            sum += msg->ReadIntData() + msg->ReadIntData() + msg->ReadIntData();
            sum += static_cast<int64_t>(msg->readStringView().size());
            sum += msg->ReadIntData();
            sum += static_cast<int64_t>(msg->ReadFloat());
            sum += static_cast<int64_t>(msg->readStringView().size());
            sum += msg->ReadIntData();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_EncodeDecodeMillion)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 64 KiB frame of integers (a large record list), read field by field.
void BM_ReadIntFrame64K(benchmark::State& state) {
    engine::CSendMsg send(77);
    while (send.frameSize() + 9 <= 64 * 1024)
        send.WriteInt(static_cast<int64_t>(send.fieldCount()) * 3);
    const auto frame = send.frame();
    const auto body = frame.subspan(engine::wire::kLengthBytes);
    for (auto _ : state) {
        auto msg = engine::CRecvMsg::fromBody(body);
        int64_t sum = 0;
        while (msg->remainingFields() > 0)
            sum += msg->ReadIntData();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
    state.counters["fields"] = send.fieldCount();
}
BENCHMARK(BM_ReadIntFrame64K);

} // namespace
