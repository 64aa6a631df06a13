/*
 * Loads the encounter kinds and the revenge event, draws a kind by weight and fills in the story
 * texts. qiyuConfig_load reads both sorts of row from one string-keyed table, checks that the set
 * is complete, then splits it into numbered kinds and the single revenge event. The draw and the
 * look-ups by id work on the numbered kinds alone.
 */
#include "app/public/qiyuConfig.h"

#include <string_view>

#include "app/public/TableFile.h"

namespace app {

namespace {
struct Tables {
    std::map<int, QiyuKind> kinds;
    QiyuKind fuchou;
};
Tables& tables_() {
    static Tables t;
    return t;
}

// A row keyed by a number is a kind, "fuchou" the revenge event.
struct Row {
    std::string key;
    QiyuKind kind;
};

// `first` marks botton1, the choice that has a failure text; for botton2 jieguoshibai stays empty.
// A record that cannot be had gives a default choice with result 0.
QiyuChoice readChoice(tables::RowReader& r, std::string_view field, bool first) {
    QiyuChoice c;
    const tables::Json* json = r.record(field);
    if (!json)
        return c;
    tables::RowReader n(*json);
    c.result = n.integer("result");
    c.chat = n.text("chat");
    c.jieguowenzi = n.text("jieguowenzi");
    if (first)
        c.jieguoshibai = n.text("jieguoshibai");
    r.adopt(n, field);
    return c;
}

// `from` must not be empty: an empty pattern matches at any position and the loop would not end.
void replaceAll(std::string& text, std::string_view from, const std::string& to) {
    // Each replacement is skipped over, so a name holding "$R" is inserted as it is.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

const std::map<int, QiyuKind>& Qiyu_Type_OddConfig() {
    return tables_().kinds;
}

const QiyuKind& Fuchou_Info_config() {
    return tables_().fuchou;
}

const QiyuKind* qiyuKind(int64_t id) {
    auto it = tables_().kinds.find(int(id));
    return id >= 1 && it != tables_().kinds.end() ? &it->second : nullptr;
}

// Lays the weights end to end in id order and returns the kind whose stretch holds the roll. With
// weights 5, 3 and 2 the sum is 10 and the stretches are 1 to 5, 6 to 8 and 9 to 10, so a roll of
// 6 gives the second kind. A kind of weight 0 has an empty stretch and is not drawn. With a sum of
// 0 `roll` is not called.
int GetQiyu_Type(const std::function<int(int)>& roll) {
    int sum = 0;
    for (const auto& [id, kind] : tables_().kinds)
        sum += kind.Odds;
    if (sum <= 0)
        return 1;
    const int r = roll(sum);
    int t = 0;
    for (const auto& [id, kind] : tables_().kinds) {
        if (t < r && r <= t + kind.Odds)
            return id;
        t += kind.Odds;
    }
    return 1;
}

int Qy_GetBotton_result(int64_t kind, int64_t choice) {
    const QiyuKind* k = qiyuKind(kind);
    if (!k)
        return 0;
    return choice == 1 ? k->botton1.result : k->botton2.result;
}

std::string qiyuRivalText(const std::string& name, int64_t zhanli, int64_t level) {
    return "<" + name + ">(战斗力:" + std::to_string(zhanli) + " 等级:" + std::to_string(level) + ")";
}

// The price goes in before the rival, so a "$J" inside a rival's name is left as it is.
std::string qiyuStory(const std::string& shuoming, int64_t count, const std::string& name, int64_t zhanli,
                      int64_t level) {
    std::string text = shuoming;
    replaceAll(text, "$J", std::to_string(count));
    replaceAll(text, "$R", qiyuRivalText(name, zhanli, level));
    return text;
}

void qiyuConfig_load() {
    std::map<std::string, QiyuKind> rows;
    auto parse = [](tables::RowReader& r, const std::string& key) {
        QiyuKind k;
        // The revenge event takes no part in the draw; its Odds stay 0.
        if (key != "fuchou")
            k.Odds = r.integer("Odds");
        k.icon = r.integer("icon");
        k.shuoming = r.text("shuoming");
        k.botton1 = readChoice(r, "botton1", true);
        k.botton2 = readChoice(r, "botton2", false);
        // A negative weight would make the stretches in GetQiyu_Type overlap; 0 is allowed.
        if (k.Odds < 0)
            r.fail("Odds: a negative weight");
        return k;
    };
    auto check = [](const std::map<std::string, QiyuKind>& staged, std::string& why) {
        for (int id = 1; id <= 13; ++id)
            if (!staged.contains(std::to_string(id))) {
                why = "kind " + std::to_string(id) + " is missing";
                return false;
            }
        if (!staged.contains("fuchou")) {
            why = "the revenge event (fuchou) is missing";
            return false;
        }
        // The 13 kinds and fuchou are known to be present by now, so a count other than 14 means
        // an extra row, even one keyed "01".
        if (staged.size() != 14) {
            why = "a row other than the kinds 1 to 13 and fuchou";
            return false;
        }
        return true;
    };
    tables::loadTable<std::string, QiyuKind>("qiyuConfig", rows, parse, check);
    Tables t;
    for (auto& [key, kind] : rows) {
        // The check admits no keys but fuchou and "1" to "13", so std::stoi meets plain numbers
        // here.
        if (key == "fuchou")
            t.fuchou = std::move(kind);
        else
            t.kinds.emplace(std::stoi(key), std::move(kind));
    }
    // Built aside and moved in whole; row pointers handed out earlier end here.
    tables_() = std::move(t);
}

void qiyuConfig_reset() {
    tables_() = Tables{};
}

} // namespace app
