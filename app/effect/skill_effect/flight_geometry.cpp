/*
 * Computes angles, rotations, start points and cells for flying effects from plain numbers, with
 * no state and no engine calls. The caster's camp decides mirroring, and through it the rotation,
 * the side a jump lands on and the edge a level flight starts from.
 */
#include "app/effect/skill_effect/flight_geometry.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {
constexpr int kPlayerCamp = 1;
constexpr double kVolleySpacing = 96; // three tiles of 32 px
constexpr int kJumpColumns = 5;
constexpr double kFieldWidth = 1280;
} // namespace

FlightAim flightAim(MapPoint from, MapPoint to) {
    const double dx = to.first - from.first;
    // A level flight has dy exactly 0, never -0, so that a shot to the left reads -180.
    const double dy = to.second == from.second ? 0.0 : to.second - from.second;
    // Battle-layer y grows upwards while node rotation is clockwise, hence the minus: from (0, 0)
    // to (100, -100) gives +45.
    return {std::sqrt(dx * dx + dy * dy), -std::atan2(dy, dx) * 180 / std::numbers::pi};
}

bool isMirrored(int releaseCamp) {
    return releaseCamp != kPlayerCamp;
}

double flightRotation(double angle, int releaseCamp) {
    return isMirrored(releaseCamp) ? angle + 180 : angle;
}

RemainingFlight remainingFlight(MapPoint launch, MapPoint landing, double threshold, int releaseCamp) {
    const FlightAim aim = flightAim(launch, landing);
    RemainingFlight f;
    f.remaining = aim.dist - threshold;
    f.mirrored = isMirrored(releaseCamp);
    // A remainder of exactly 0 is not near: the node stays at the launch point and gets no move.
    if (f.remaining < 0) {
        f.start = landing;
        f.movement = "Animation2";
        return f;
    }
    f.start = launch;
    f.movement = "Animation1";
    f.rotation = aim.angle;
    if (f.remaining > 0) {
        f.rotation = flightRotation(aim.angle, releaseCamp);
        // Uses the unmirrored angle, since the extra 180 turns only the art. Length 300, threshold
        // 100, angle 0 gives a move of (200, 0).
        const double a = aim.angle * std::numbers::pi / 180;
        f.relativeMove = MapPoint{f.remaining * std::cos(a), -f.remaining * std::sin(a)};
    }
    return f;
}

int formationRow(int64_t pos) {
    const int row = int(pos % 3);
    return row == 0 ? 3 : row;
}

std::array<MapPoint, 3> rowVolleyLandings(MapPoint c, bool targetOnPlayerSide) {
    // For a centre x of 500 on the player's side, the points are 596, 500, 404.
    const double d = targetOnPlayerSide ? -1 : 1;
    return {MapPoint{c.first - kVolleySpacing * d, c.second}, c, MapPoint{c.first + kVolleySpacing * d, c.second}};
}

std::pair<int, int> jumpCell(int targetX, int targetY, int releaseCamp) {
    return {releaseCamp == kPlayerCamp ? targetX - kJumpColumns : targetX + kJumpColumns, targetY};
}

double levelFlightStartX(int releaseCamp) {
    return releaseCamp == kPlayerCamp ? 0 : kFieldWidth;
}

} // namespace app
