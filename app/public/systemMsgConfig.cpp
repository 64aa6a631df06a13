/*
 * Loads the gameplay tips, checks their markup and numbering, and draws one at random. Loading
 * goes through stripTipMarkup only to validate: the stored text keeps its markup. The table is
 * replaced as a whole at the end of a load.
 */
#include "app/public/systemMsgConfig.h"

#include <cstdlib>
#include <map>

#include "app/public/TableFile.h"
#include "engine/base/Log.h"

namespace app {

namespace {
SystemMsgTable& table() {
    static SystemMsgTable t;
    return t;
}

// A whole number from 0 to n - 1 off std::rand, the generator the application seeds at start,
// without the bias of a plain remainder.
int uniformBelow(int n) {
    // Draws above limit are thrown away so that each remainder is equally frequent. With RAND_MAX
    // 32767 and n 10, limit is 32759, leaving 32760 values, 3276 for each remainder. n must be
    // above 0.
    const int limit = RAND_MAX - (RAND_MAX % n + 1) % n;
    int r = 0;
    do
        r = std::rand();
    while (r > limit);
    return r % n;
}
} // namespace

std::string SystemMsgTable::randomMsg() const {
    if (texts.empty())
        return {};
    return texts[size_t(uniformBelow(int(texts.size())))];
}

const SystemMsgTable& systemMsgConfig() {
    return table();
}

bool stripTipMarkup(const std::string& text, std::string& plain) {
    plain.clear();
    const std::string head = kTipRunHead, tail = kTipRunTail;
    bool inRun = false;
    for (size_t i = 0; i < text.size();) {
        if (!inRun && text.compare(i, head.size(), head) == 0) {
            inRun = true;
            i += head.size();
        } else if (inRun && text.compare(i, tail.size(), tail) == 0) {
            inRun = false;
            i += tail.size();
        } else if (text[i] == '[' || text[i] == ']' || text[i] == '\n') {
            // Reached by a bracket that starts no expected marker, including a second head inside
            // an open run. plain then holds only the words before it.
            return false;
        } else {
            plain += text[i++];
        }
    }
    return !inRun;
}

void loadSystemMsgConfig() {
    std::map<int, std::string> rows;
    const bool read = tables::loadTable("systemMsgConfig", rows, [](tables::RowReader& r, int) {
        std::string text = r.text("text"), plain;
        if (r.ok() && (!stripTipMarkup(text, plain) || plain.empty()))
            r.fail("text: empty, or markup other than one run of the tips' colour");
        return text;
    });
    std::vector<std::string> texts;
    for (const auto& [id, text] : rows) {
        // The map iterates in ascending id, so ids 1, 2, 4 stop at 4, where 3 was due.
        if (id != int(texts.size()) + 1) {
            engine::logError("tables", "systemMsgConfig: tip ", id, " after tip ", texts.size(),
                             "; the table is refused");
            texts.clear();
            break;
        }
        texts.push_back(text);
    }
    table().texts = read ? std::move(texts) : std::vector<std::string>{};
}

void resetSystemMsgConfig() {
    table() = SystemMsgTable{};
}

} // namespace app
