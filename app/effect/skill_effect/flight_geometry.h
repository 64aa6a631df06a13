#pragma once
// The geometry of the flying effects, as pure functions of battle-layer points (x right, y up):
// a flight's length and angle, the node's rotation and mirroring for the caster's camp, the
// remaining-length flights that stop a threshold short of their target, the row volley's landing
// points, the jump's landing cell and the level flights' start.
//
//   FlightAim aim = flightAim(start, end);              // angle = -atan2(dy, dx) in degrees
//   node->setRotation(flightRotation(aim.angle, camp)); // + 180 for a caster of the other camp
//   node->setScaleX(isMirrored(camp) ? -1 : 1);
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "app/models/model_map.h"

namespace app {

struct FlightAim {
    double dist = 0;
    // Clockwise degrees that turn a node's +x axis from the start towards the end: positive when
    // the end lies lower on the screen.
    double angle = 0;
};
FlightAim flightAim(MapPoint from, MapPoint to);

// Spawned animations face the enemy camp of a caster of the player's camp (1).
bool isMirrored(int releaseCamp);
// The rotation of a flying node turned towards its target: the angle, or for a mirrored node the
// angle + 180, so that its art points from the start to the end again.
double flightRotation(double angle, int releaseCamp);

// A flight that covers its length less `threshold` px. Nearer than the threshold it plays its
// near-range movement at the landing point, unrotated, and does not move; else it starts at the
// launch point rotated towards the target and, when some length remains, moves by it.
struct RemainingFlight {
    MapPoint start;
    std::string movement; // "Animation1" far, "Animation2" near
    double rotation = 0;
    bool mirrored = false;
    std::optional<MapPoint> relativeMove; // (R cos a, -R sin a) when R > 0
    double remaining = 0;                 // R = length - threshold
};
RemainingFlight remainingFlight(MapPoint launch, MapPoint landing, double threshold, int releaseCamp);

// The formation row of a position: 1, 4, 7 -> 1; 2, 5, 8 -> 2; 3, 6, 9 -> 3.
int formationRow(int64_t pos);
// The row volley's three landing points around the row centre `c`: first on the side facing the
// other camp, then the centre, then the far side (96 px apart). `targetOnPlayerSide`: the row's
// camp as the record writes it is 1.
std::array<MapPoint, 3> rowVolleyLandings(MapPoint c, bool targetOnPlayerSide);

// The jump's landing cell: 5 columns before the target on the caster's side.
std::pair<int, int> jumpCell(int targetX, int targetY, int releaseCamp);

// The level flights start at the battlefield's edge on the caster's side.
double levelFlightStartX(int releaseCamp);

} // namespace app
