#pragma once
// The reply-handler modules, each storing its handlers into Msg_Logic when it loads. The net
// loader (init.h) loads them in a fixed order; where two register the same id the later wins.
namespace app {

class MessageLogic;

void Msg_LS2C_LOGIN_load(MessageLogic& logic);
void Msg_MS2C_LOGIN_load(MessageLogic& logic);
void Msg_MS2C_ROLE_load(MessageLogic& logic);
void Msg_MS2C_TEAM_load(MessageLogic& logic);
void Msg_MS2C_REWARDS_load(MessageLogic& logic);
void Msg_MS2C_HEROLIST_load(MessageLogic& logic);
void Msg_MS2C_FRIENDS_load(MessageLogic& logic);
void Msg_MS2C_MARKET_load(MessageLogic& logic);
// The market family's limited-purchase, smelting-shop, supply and gift-code replies, and its
// encounter and revenge replies (both loaded by Msg_MS2C_MARKET_load).
void Msg_MS2C_MARKET_shops_load(MessageLogic& logic);
void Msg_MS2C_MARKET_qiyu_load(MessageLogic& logic);
void Msg_MS2C_MAIL_load(MessageLogic& logic);
void Msg_MS2C_GUILD_load(MessageLogic& logic);
void Msg_MS2C_FRAGMENT_load(MessageLogic& logic);
void Msg_MS2C_EQUIPMENT_load(MessageLogic& logic);
void Msg_MS2C_ACTIVITOR_load(MessageLogic& logic);
void Msg_MS2C_CHAT_load(MessageLogic& logic);
void Msg_MS2C_INSTANCING_load(MessageLogic& logic);
void Msg_MS2C_DAOJU_load(MessageLogic& logic);
void Msg_MS2C_JJC_load(MessageLogic& logic);
void Msg_MS2C_MAZE_load(MessageLogic& logic);
void Msg_MS2C_QIANDAO_load(MessageLogic& logic);
void Msg_MS2C_GUILD_MAZE_load(MessageLogic& logic);
void Msg_MS2C_WAR_load(MessageLogic& logic);
void Msg_MS2C_HIRESYS_load(MessageLogic& logic);
void MSG_MS2C_MAPWAR_load(MessageLogic& logic);
void MSG_MS2C_NOTIFY_load(MessageLogic& logic);

} // namespace app
