#pragma once
// The battle resource managers' group: the hero resource helper, then the battle resource
// preloader, with the effect rows they read.
namespace app {

void manager_init();
// Forgets the managers and their table (tests).
void manager_reset();

} // namespace app
