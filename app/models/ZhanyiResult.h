#pragma once
// The older campaign map's result on the battle model (`handleZhanyiResultLogic`): the stars won
// go onto the chosen level's row and its campaign's row (progress lives on the instance table's
// rows), then ("zhanyi_ctrl", "challenge_result") redraws the map.
//
// Stars outside 0 to 3 are refused with a log line and change nothing. A level key the table
// lacks skips the level's step; a campaign key the table lacks skips the campaign's steps (logged).
#include <cstdint>

namespace app {

class model_battle;

// The campaign result for `stars`, with the keys the challenge noted ("zhanyikey",
// "zhanyilevelkey"); false (logged, nothing changed, no event) for stars outside 0 to 3.
bool handleZhanyiResultLogic(model_battle& battle, int64_t stars);

} // namespace app
