#pragma once
// The loader of the tables shared with the game server. It sets ClientSkillConfig, then loads the
// catalogues and the tables in the fixed order the server shares; each table reads its data file
// through the search paths, so an update's copy replaces the shipped one (see TableFile.h).
#include <string>
#include <vector>

namespace app {

// Loads everything once per process; a second call does nothing and leaves every table as it is.
void loadSharedTables();
bool sharedTablesLoaded();

// The modules in load order, as they have loaded so far (for the check and the log).
const std::vector<std::string>& sharedTableModulesLoaded();

// Forgets every shared table, so that the next loadSharedTables reads the files again (tests).
void resetSharedTables();

} // namespace app
