// Feeds arbitrary bytes to the frame cutter and reads every frame it accepts field by field, the
// way a handler would, in whatever order the input's first byte picks.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/wire/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogLevel(engine::LogLevel::None);
    if (size == 0)
        return 0;
    const uint8_t pattern = data[0];
    engine::wire::FrameCutter cutter;
    // Two pieces, so that frames cut across reads are covered too.
    const size_t half = (size - 1) / 2;
    cutter.append({data + 1, half});
    std::span<const uint8_t> body;
    std::string error;
    for (int piece = 0; piece < 2; ++piece) {
        if (piece == 1)
            cutter.append({data + 1 + half, size - 1 - half});
        for (;;) {
            const auto status = cutter.next(body, error);
            if (status != engine::wire::FrameCutter::Status::Frame)
                break;
            auto msg = engine::CRecvMsg::fromBody(body, &error);
            if (!msg)
                continue;
            for (uint32_t i = 0; i <= msg->fieldCount(); ++i) {
                switch ((pattern >> (i % 4 * 2)) & 3) {
                case 0:
                    (void)msg->ReadIntData();
                    break;
                case 1:
                    (void)msg->ReadFloat();
                    break;
                default:
                    (void)msg->ReadString();
                    break;
                }
                if (msg->remainingBytes() > body.size())
                    __builtin_trap();
            }
        }
    }
    return 0;
}
