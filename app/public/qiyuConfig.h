#pragma once
// The encounter table shared with the game server: the 13 encounter kinds with their draw weights,
// pictures, stories and two choices, the one revenge event, the most encounters a role keeps and
// the yuanbao price of an explore. The client reads the texts, pictures and choice results to draw
// the encounter rows; the draw and the two constants are the game server's rules, which the
// development server runs over the same file.
//
// public/qiyuConfig.json is a list of records keyed by "id": the kinds 1 to 13 and the revenge
// event under "fuchou", each {"Odds" (kinds only), "icon", "shuoming", "botton1": {"result",
// "chat", "jieguowenzi", "jieguoshibai"}, "botton2": {"result", "chat", "jieguowenzi"}}. A copy
// without every kind 1 to 13 or without the revenge event is refused whole.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace app {

// What a choice leads to.
enum QiyuResult : int {
    eQR_SilverForPrize = 1,
    eQR_SkillBook = 2,
    eQR_SilverForSoul = 3,
    eQR_SilverForYuanbao = 4,
    eQR_Chest = 5,
    eQR_BigPrize = 6,
    eQR_Soul = 7,
    eQR_BossBattle = 8,
    eQR_PlayerChallenge = 9,
    eQR_Cancel = 99,
};

// A choice that is fought rather than answered by the server at once.
inline bool isQiyuBattle(int result) {
    return result == eQR_BossBattle || result == eQR_PlayerChallenge;
}

struct QiyuChoice {
    int result = 0;
    std::string chat;         // the button's label
    std::string jieguowenzi;  // the outcome's text, " " for none
    std::string jieguoshibai; // the failed outcome's text (first choice only), " " for none
};

struct QiyuKind {
    int Odds = 0;
    int icon = 0; // a display-only item id
    std::string shuoming;
    QiyuChoice botton1, botton2;
};

inline constexpr int Qy_Max_Number = 10;
inline constexpr int Qy_Tansuo_YuanBao = 50;

// Kinds 1 to 13.
const std::map<int, QiyuKind>& Qiyu_Type_OddConfig();
// The revenge event, the table's one row; an empty row until the table loads.
const QiyuKind& Fuchou_Info_config();
// The kind of `id`, none for a kind without a row.
const QiyuKind* qiyuKind(int64_t id);

// The weighted draw of a kind: `roll(sum)` gives a whole number from 1 to sum. 1 when no kind
// answers (a roll outside 1..sum, an empty table).
int GetQiyu_Type(const std::function<int(int)>& roll);
// The result of choice 1 (`botton1`) or of any other number (`botton2`); 0 for a kind without a row.
int Qy_GetBotton_result(int64_t kind, int64_t choice);

// The story of an encounter row: every "$J" as the price, then every "$R" as the rival
// ("<" name ">(战斗力:" power " 等级:" level ")"), both inserted literally.
std::string qiyuRivalText(const std::string& name, int64_t zhanli, int64_t level);
std::string qiyuStory(const std::string& shuoming, int64_t count, const std::string& name, int64_t zhanli,
                      int64_t level);

// For the shared-table loader.
void qiyuConfig_load();
void qiyuConfig_reset();

} // namespace app
