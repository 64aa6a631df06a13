#pragma once
// The bidding dialog (`controler_guild_bidding_node`), a popup of the own-guild layer over
// "ui_instance/guild/owner_guild/guild_bidding_node": a yuanbao amount typed in "TextField_1" and
// sent for the guild by "btn_ok"; "button_exit" fires "exit". Both play the click sound first.
//
// "btn_ok" reads the text as a decimal number (a sign and a fraction accepted) and stops at the
// first failing check with its toast: not a number, "只能输入数字"; zero, "请输入竞价金额"; more
// than the player's yuanbao, "元宝不足". Else the amount goes as it is, by SendMessage's rule (an
// integer field, a float one only for a positive fraction): a negative or fractional bid reaches
// the server, which answers it. The dialog stays open, with the amount, until the layer closes it
// on a successful bid reply; it listens to nothing itself.
#include <optional>
#include <string_view>

#include "app/views/gameWorld/guild/GuildLayer.h"

namespace engine::ui {
class TextField;
}

namespace app {

inline constexpr const char* kGuildBiddingLayout = "ui_instance/guild/owner_guild/guild_bidding_node";
inline constexpr const char* kBidNotANumber = "只能输入数字";
inline constexpr const char* kBidZero = "请输入竞价金额";
inline constexpr const char* kBidNoYuanbao = "元宝不足";

// The typed text as a decimal number: blanks around it, an optional sign, digits with an optional
// fraction ("12", "-3", "+0.5", "7.", ".25"); none for anything else (letters, an empty text, an
// exponent, a hexadecimal number, "inf").
std::optional<double> guildBidAmount(std::string_view text);

// The toast of the first check the amount fails, or null when it passes (the player's yuanbao
// given).
const char* guildBidRefusal(std::optional<double> amount, int64_t yuanBao);

class controler_guild_bidding_node : public GuildLayer {
public:
    explicit controler_guild_bidding_node(engine::NodePtr root);

    engine::ui::TextField* amountField() const { return field_; }

private:
    void confirm();

    engine::ui::TextField* field_ = nullptr;
};

} // namespace app
