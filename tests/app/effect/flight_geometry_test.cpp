// The flying effects' geometry: angles and rotations for both camps (a level shot to the right
// is 0, one to the left from the other camp -180 turned to 0 on a mirrored node, a shot down the
// screen positive), the remaining-length flights at and around their thresholds, the row
// volley's landings, the jump's cell and the level flights' start.
#include <gtest/gtest.h>

#include "app/effect/skill_effect/flight_geometry.h"

namespace {

using app::MapPoint;

// Checks pure geometry functions against hand-worked numbers, with no fixture and no running
// client. The camp is 1 for the player and -1 for the enemy. The aim cases chain two calls, as the
// angle found from the two points is what the rotation is computed from; the later tests cover
// flights that stop short, volleys over a row and places that depend on the camp.
struct AimCase {
    const char* what;
    MapPoint from, to;
    int camp;
    double dist, angle, rotation;
    bool mirrored;
};

TEST(FlightGeometry, AngleIsMinusAtan2InDegreesAndTheOtherCampTurnsAMirroredNodeBy180) {
    // From (100, 300) to (400, -100) the difference is (300, -400), atan2 gives -53.13 degrees and
    // the angle is 53.13. The enemy's 126.87 becomes 306.87 after the added 180: the sum is not
    // wrapped into -180 to 180.
    const AimCase cases[] = {
        {"player, level to the right", {100, 300}, {500, 300}, 1, 400, 0, 0, false},
        {"enemy, level to the left", {900, 300}, {500, 300}, -1, 400, -180, 0, true},
        {"player, down the screen", {100, 300}, {400, -100}, 1, 500, 53.130102, 53.130102, false},
        {"player, up the screen", {100, 300}, {400, 700}, 1, 500, -53.130102, -53.130102, false},
        {"enemy, down and to the left", {900, 300}, {600, -100}, -1, 500, 126.869898, 306.869898, true},
        {"zero length", {300, 300}, {300, 300}, 1, 0, 0, 0, false},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.what);
        const app::FlightAim aim = app::flightAim(c.from, c.to);
        EXPECT_NEAR(aim.dist, c.dist, 1e-6);
        EXPECT_NEAR(aim.angle, c.angle, 1e-5);
        EXPECT_NEAR(app::flightRotation(aim.angle, c.camp), c.rotation, 1e-5);
        EXPECT_EQ(app::isMirrored(c.camp), c.mirrored);
    }
}

struct RemainingCase {
    const char* what;
    double length, threshold;
    int camp;
    const char* movement;
    bool atLanding;
    double rotation;
    double moveX; // 0: no move
};

// A length under the threshold plays Animation2 at the landing without a move. At or above it,
// Animation1 starts at the launch and moves by length minus threshold, 600 - 470 = 130. At exactly
// 520 the remainder is 0 and no move is made; the enemy's half turn comes only with a move, hence
// -180 there but 0 at 600 px.
TEST(FlightGeometry, RemainingLengthFlightsStopTheirThresholdShortOrPlayNearAtTheTarget) {
    // Level flights from (100, 300) (player) or (1180, 300) (enemy) over `length` px.
    const RemainingCase cases[] = {
        {"taishici at 400 px: near", 400, 470, 1, "Animation2", true, 0, 0},
        {"taishici at 500 px: 30 px", 500, 470, 1, "Animation1", false, 0, 30},
        {"taishici at 600 px: 130 px", 600, 470, 1, "Animation1", false, 0, 130},
        {"xiahouyuan at 500 px: near", 500, 520, 1, "Animation2", true, 0, 0},
        {"xiahouyuan at exactly 520 px: far, no move", 520, 520, 1, "Animation1", false, 0, 0},
        {"taishici of the enemy at 600 px", 600, 470, -1, "Animation1", false, 0, -130},
        {"taishici of the enemy at 400 px: mirrored, unrotated", 400, 470, -1, "Animation2", true, 0, 0},
        {"xiahouyuan of the enemy at 520 px: no + 180 without a move", 520, 520, -1, "Animation1", false, -180, 0},
    };
    for (const RemainingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The enemy flies to the left, from 1180 to 580 over 600 px, which makes its expected move
        // negative.
        const MapPoint launch = c.camp == 1 ? MapPoint{100, 300} : MapPoint{1180, 300};
        const MapPoint landing = {launch.first + (c.camp == 1 ? c.length : -c.length), 300};
        const app::RemainingFlight f = app::remainingFlight(launch, landing, c.threshold, c.camp);
        EXPECT_EQ(f.movement, c.movement);
        EXPECT_EQ(f.start, c.atLanding ? landing : launch);
        EXPECT_NEAR(f.rotation, c.rotation, 1e-9);
        EXPECT_EQ(f.mirrored, c.camp != 1);
        if (c.moveX == 0) {
            EXPECT_FALSE(f.relativeMove);
        } else {
            ASSERT_TRUE(f.relativeMove);
            EXPECT_NEAR(f.relativeMove->first, c.moveX, 1e-9);
            EXPECT_NEAR(f.relativeMove->second, 0, 1e-9);
        }
    }
}

TEST(FlightGeometry, ARemainingMoveRunsAlongTheLineTowardsTheTarget) {
    // 3-4-5: 1000 px down and to the right, threshold 470 -> 530 px of it.
    const app::RemainingFlight f = app::remainingFlight({0, 800}, {600, 0}, 470, 1);
    ASSERT_TRUE(f.relativeMove);
    // The move is 530/1000 of the full (600, -800).
    EXPECT_NEAR(f.relativeMove->first, 318, 1e-9);
    EXPECT_NEAR(f.relativeMove->second, -424, 1e-9);
    EXPECT_NEAR(f.rotation, 53.130102, 1e-5);
}

TEST(FlightGeometry, RowVolleyLandsOnTheNearSideTheCentreAndTheFarSide) {
    struct Case {
        int64_t pos;
        int row;
    };
    // Rows repeat every three positions, so 8 falls in row 2 like 2 and 5.
    for (const Case c : {Case{1, 1}, {4, 1}, {7, 1}, {2, 2}, {5, 2}, {8, 2}, {3, 3}, {6, 3}, {9, 3}})
        EXPECT_EQ(app::formationRow(c.pos), c.row) << "position " << c.pos;

    const MapPoint c{960, 400};
    // The flag tells whose row is hit. The outer landings lie 96 px to either side of the centre,
    // and their order turns with the flag so that index 0 stays the near side: 864 for the enemy's
    // row, 1056 for the player's.
    const auto enemyRow = app::rowVolleyLandings(c, false);
    EXPECT_EQ(enemyRow[0], (MapPoint{864, 400}));
    EXPECT_EQ(enemyRow[1], c);
    EXPECT_EQ(enemyRow[2], (MapPoint{1056, 400}));
    const auto playerRow = app::rowVolleyLandings(c, true);
    EXPECT_EQ(playerRow[0], (MapPoint{1056, 400}));
    EXPECT_EQ(playerRow[2], (MapPoint{864, 400}));
}

TEST(FlightGeometry, TheJumpLandsFiveColumnsBeforeTheTargetOnTheCastersSide) {
    // The player's jump stops at 24 - 5 = 19 and the enemy's at 7 + 5 = 12; the second coordinate
    // is kept.
    EXPECT_EQ(app::jumpCell(24, 15, 1), (std::pair{19, 15}));
    EXPECT_EQ(app::jumpCell(7, 18, -1), (std::pair{12, 18}));
    EXPECT_EQ(app::levelFlightStartX(1), 0);
    EXPECT_EQ(app::levelFlightStartX(-1), 1280);
}

} // namespace
