// The arena ranking's page request and the arena shop's purchase: the field order of each against
// its wire layout written out by hand (one integer each), through the struct that both the client
// and the development server read and write them with.
#include <gtest/gtest.h>

#include "app/net/LoginMsgs.h"
#include "app/net/MsgArchive.h"
#include "app/public/catalogues.h"
#include "app/public/msg_c2s.h"
#include "support/FieldOrderCase.h"

namespace {

namespace mw = app::msgwire;

TEST(ArenaRequestLayout, FieldOrderMatchesTheWireLayout) {
    app::loadCatalogues();
    auto oneInteger = [](const char* name, engine::MsgId id, int64_t value) {
        return testsupport::FieldOrderCase{name,
                                           id,
                                           {value},
                                           [value](engine::CRecvMsg& m) {
                                               mw::IntRequest x;
                                               return mw::readWhole(m, x) && x.value == value;
                                           },
                                           [id, value] { return mw::encode(id, mw::IntRequest{value}); }};
    };
    const testsupport::FieldOrderCase cases[] = {
        oneInteger("ranking page", app::MSG_C2MS_PVP_GET_RANK_INFO, 995),
        oneInteger("shop purchase", app::MSG_C2MS_PVP_BUY_GOODS, 3),
    };
    for (const auto& c : cases)
        testsupport::expectFieldOrder(c);
}

} // namespace
