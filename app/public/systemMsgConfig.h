#pragma once
// One-line gameplay tips, each marking its key words with at most one run in the tips' one
// colour ("[color=128|255|128]...[/]"), and a pick of one at random. No screen shows the tips
// yet, so no loader of the client reads this table: whoever shows them loads it first.
#include <string>
#include <vector>

namespace app {

struct SystemMsgTable {
    std::vector<std::string> texts; // tips 1 to n at indices 0 to n - 1

    // One tip as stored, markup included, drawn uniformly over 1 to n with the application's
    // shared generator; empty when the table is empty.
    std::string randomMsg() const;
};

const SystemMsgTable& systemMsgConfig();

// The only run the tips use.
inline constexpr const char* kTipRunHead = "[color=128|255|128]";
inline constexpr const char* kTipRunTail = "[/]";

// Reads the table from public/systemMsgConfig.json; a file that does not read in the tips' form
// is refused whole (logged) and the table stays empty.
void loadSystemMsgConfig();
void resetSystemMsgConfig();

// A tip's words without its markup; false when the markup is not the tips' own.
bool stripTipMarkup(const std::string& text, std::string& plain);

} // namespace app
