/*
 * Parses, checks and sends the guild's bid. A press on "btn_ok" runs `confirm()`, which passes the
 * field's text through `guildBidAmount()`, then the amount and the player's current yuanbao
 * through `guildBidRefusal()`, and either shows the toast it gets back or sends the request. The
 * two checks are free functions without state, so they work without a dialog.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_bidding_node.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_guild_bidding_node";

// The cast is needed because `std::isspace` is undefined for negative values, which the bytes of
// UTF-8 text can be where char is signed.
bool blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<double> guildBidAmount(std::string_view text) {
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The sign is taken off by hand because `std::from_chars` accepts no leading plus; "-3" is
    // parsed as 3 and negated at the end. A second sign then fails the digit check below.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits, at most one point, and a digit somewhere: nothing else reaches the conversion.
    bool seenDigit = false, seenPoint = false;
    for (char c : text) {
        if (digit(c))
            seenDigit = true;
        else if (c == '.' && !seenPoint)
            seenPoint = true;
        else
            return std::nullopt;
    }
    if (!seenDigit)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // An out-of-range result passes here on purpose, since the text is still a well-formed number;
    // the next step gives it a value.
    if (end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: endless when a whole digit is not 0, else too small to be anything but 0.
        const std::string_view whole = text.substr(0, text.find('.'));
        value = whole.find_first_not_of('0') != std::string_view::npos ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

const char* guildBidRefusal(std::optional<double> amount, int64_t yuanBao) {
    if (!amount)
        return kBidNotANumber;
    // Also catches "-0", as negative zero compares equal to 0.
    if (*amount == 0)
        return kBidZero;
    // An amount equal to the yuanbao held passes: with 100 held, 100 goes on and 100.5 is refused.
    if (double(yuanBao) < *amount)
        return kBidNoYuanbao;
    return nullptr;
}

controler_guild_bidding_node::controler_guild_bidding_node(engine::NodePtr root) : GuildLayer(std::move(root), kOwner) {
    field_ = base::needAs<engine::ui::TextField>(root_.get(), "TextField_1", kOwner);
    base::bindButton(root_.get(), "btn_ok", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        confirm();
    });
    bindExit(root_.get());
}

// A missing field reads as empty text and so ends in the not-a-number toast. `*amount` may be
// dereferenced at the end because a null refusal means the amount is present.
void controler_guild_bidding_node::confirm() {
    const std::optional<double> amount = guildBidAmount(field_ ? field_->getString() : std::string());
    if (const char* refusal = guildBidRefusal(amount, MAIN_PLAYER().getBaseAttr().getYuanBao())) {
        UIManager::CreateSamplePrompt(refusal);
        return;
    }
    sendYuanbaoJingbiao(*amount);
}

} // namespace app
