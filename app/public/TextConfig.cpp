/*
 * The guide's prompts are parsed from a JSON table into one map that the getters read directly.
 * TextConfig_load turns each row into an entry and passes its segments through readSegment, whose
 * reason for a bad segment becomes the row's problem and so refuses the whole copy. A reload or a
 * reset discards the old entries, so pointers from getNewbieGuidePrompt must not be kept across
 * either.
 */
#include "app/public/TextConfig.h"

#include "app/public/TableFile.h"
#include "engine/base/JsonFields.h"

namespace app {

namespace {
std::map<std::string, GuidePromptEntry>& prompts() {
    static std::map<std::string, GuidePromptEntry> table;
    return table;
}

// A segment's colour, three bytes; its words, neither empty nor broken nor marked up.
bool readSegment(const tables::Json& j, size_t i, GuideTextSegment& out, std::string& why) {
    // Segments count from 0 in the reason, while rows in the log count from 1.
    const std::string at = "segments[" + std::to_string(i) + "]";
    if (!j.is_object()) {
        why = at + ": not a record";
        return false;
    }
    tables::RowReader r(j);
    const std::vector<int> c = r.integers("color");
    out.str = r.text("str");
    if (!r.ok()) {
        why = at + "." + r.problem();
        return false;
    }
    if (c.size() != 3 || c[0] < 0 || c[0] > 255 || c[1] < 0 || c[1] > 255 || c[2] < 0 || c[2] > 255)
        why = at + ".color: expected three bytes";
    else if (out.str.empty() || out.str.find_first_of("\n\r[]") != std::string::npos)
        why = at + ".str: empty, or holds a line break or markup";
    out.color = {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])};
    // The result is read off why, so the caller has to pass it in empty.
    return why.empty();
}
} // namespace

const std::map<std::string, GuidePromptEntry>& NewbieGuidePromptConfig() {
    return prompts();
}

const GuidePromptEntry* getNewbieGuidePrompt(const std::string& key) {
    auto it = prompts().find(key);
    return it == prompts().end() ? nullptr : &it->second;
}

void TextConfig_load() {
    tables::loadTable<std::string>("NewbieGuidePromptConfig", prompts(), [](tables::RowReader& r, const std::string&) {
        GuidePromptEntry e;
        e.describe = r.text("describe");
        // Absence is allowed here and leaves the scale unset; a value of the wrong kind still
        // fails the row.
        e.size_h = r.optionalNumber("size_h");
        const tables::Json* list = r.list("segments");
        // A missing list is already a problem noted by r.list; this covers one that is present but
        // has no entries.
        if (list && list->empty())
            r.fail("segments: empty");
        // Stops at the first problem, including one from the fields read above.
        for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
            GuideTextSegment s;
            std::string why;
            if (!readSegment((*list)[i], i, s, why))
                r.fail(why);
            e.segments.push_back(std::move(s));
        }
        return e;
    });
}

void TextConfig_reset() {
    prompts().clear();
}

} // namespace app
