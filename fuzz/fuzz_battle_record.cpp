// The battle record parser of the battle replies: a record built from fuzz fields (see
// FuzzSupport.h; the id is ignored) either reads whole or is refused with the failing field.
#include <cstddef>
#include <cstdint>

#include "app/models/Data_Battle_Msg.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    fuzzsupport::Bytes in(data, size);
    const int64_t fightType = static_cast<int8_t>(in.byte());
    engine::CSendMsg sent(0x00010001);
    fuzzsupport::writeFields(in, sent);
    auto msg = fuzzsupport::received(sent);
    if (!msg)
        return 0;
    app::RecordError error;
    const app::BattleRecordPtr record = app::model_msg::parseBattleRecord(*msg, fightType, "fuzz", &error);
    if (!record && error.why.empty())
        __builtin_trap(); // refused without saying why
    return 0;
}
