// The payment road of a recharge by login type, platform and channel, and a channel login whose
// bridge is absent: nothing asked of the host, a log line, no fall-back to the server request.
#include "BridgeFixture.h"

#include "app/public/RechargeRoute.h"
#include "app/public/init.h"
#include "engine/base/Log.h"

namespace {

using app::RechargeRoute;
using bridgetest::BridgeTest;

TEST(RechargeRoutes, ByLoginTypePlatformAndChannel) {
    struct Case {
        int loginType;
        bool android;
        const char* channel;
        RechargeRoute want;
    };
    const Case cases[] = {
        {0, false, "", RechargeRoute::ServerRequest},           {0, true, "", RechargeRoute::ServerRequest},
        {0, true, "googleplay", RechargeRoute::StoreBilling},   {0, false, "googleplay", RechargeRoute::ServerRequest},
        {1, true, "googleplay", RechargeRoute::StoreBilling},   {1, false, "uc", RechargeRoute::ServerRequest},
        {4, true, "", RechargeRoute::ChannelPayment},           {4, false, "googleplay", RechargeRoute::ChannelPayment},
        {6, true, "googleplay", RechargeRoute::ChannelPayment}, {6, false, "", RechargeRoute::ChannelPayment},
        {7, true, "uc", RechargeRoute::ChannelPayment},         {7, false, "uc", RechargeRoute::ChannelPayment},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::rechargeRouteFor(c.loginType, c.android, c.channel), c.want)
            << c.loginType << (c.android ? " android " : " desktop ") << c.channel;
}

class RechargeStart : public BridgeTest {};

TEST_F(RechargeStart, AChannelLoginWithoutItsBridgeAsksNothingAndSendsNothing) {
    app::loadSharedTables();
    loadChannel("uc", 7, "desktop"); // the channel switch loads no bridge off Android
    engine::LogCapture log(engine::LogLevel::Warn);
    app::startRecharge(105);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(log.count("bridge absent"), 1u);

    app::startRecharge(113);
    EXPECT_EQ(log.count("is not in the table"), 1u);
    EXPECT_TRUE(host->calls().empty());
}

} // namespace
