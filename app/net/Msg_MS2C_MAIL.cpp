// Reply handlers: mail. The mailbox reply is decoded whole, then replaces the mailbox and opens the
// mail screen through ("netMsg", id). The outcome of a sent mail is a toast. The take and delete
// outcomes come with the mail screens.
#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MailMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {
namespace {

// Neither outcome fires an event or touches the mailbox: the player sees a toast, and nothing else
// here learns that the mail went out.
void onMailSend(CRecvMsg&, const msgwire::ResultReply& r) {
    if (r.result == eMail_Success)
        return UIManager_CreatePrompt_Bar("发送成功");
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
}

// Runs on an already decoded reply, so the old mails are dropped only once their replacements are
// in hand. A reply with no mails still clears the box and fires the event.
void onMailData(CRecvMsg& m, const msgwire::MS2C_MailData& reply) {
    model_mailManager& box = MAIN_PLAYER().mailManager;
    box.CleanMail();
    for (const msgwire::MailRecord& r : reply.mails) {
        mail x;
        x.guid = r.guid;
        x.Read_Time = r.readTime;
        x.SendGUID = r.sendGuid;
        x.SendName = r.sendName;
        // Title and SendName both hold the sender's name; the record's own text goes to Content
        // alone.
        x.Title = r.sendName;
        // The type is derived here from the sender: a sendGuid equal to NULL_GUID gives 1, any
        // other gives 2.
        x.Type = r.sendGuid == NULL_GUID ? 1 : 2;
        x.IconID = r.iconId;
        x.adjunctType = r.adjunctType;
        x.adjunctID = r.adjunctId;
        x.adjunctGrade = r.adjunctGrade;
        x.adjunctNum = r.adjunctNum;
        x.Sendtime = r.sendTime;
        x.Content = r.content;
        box.addMail(std::move(x));
    }
    engine::logInfo(kNetLogTag, "mailbox: ", box.data.size(), " mails");
    // Fired after the loop, so that whoever reads the mailbox on this event finds the new mails in
    // it.
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// Serves both the take and the delete reply; the message id in the event tells listeners which one
// succeeded, and the guid which mail it concerns. The mailbox itself is not changed here.
void onMailOutcome(CRecvMsg& m, const msgwire::MS2C_MailOutcome& reply) {
    // A refusal ends in the log: no toast and no event, so listeners hear of successes only.
    if (reply.result != eMail_Success) {
        engine::logInfo(kNetLogTag, msgName(m.GetType()), ": ", reply.result, " ", getErrorDescribe(reply.result));
        return;
    }
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"guid", Value(reply.guid)}}));
}

} // namespace

void Msg_MS2C_MAIL_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_MAIL_DATA, decodedHandler<msgwire::MS2C_MailData>(onMailData));
    logic.registerHandler(MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, decodedHandler<msgwire::MS2C_MailOutcome>(onMailOutcome));
    logic.registerHandler(MSG_MS2C_MAIL_DEL_RE, decodedHandler<msgwire::MS2C_MailOutcome>(onMailOutcome));
    logic.registerHandler(MSG_MS2C_MAIL_SEND_RE, decodedHandler<msgwire::ResultReply>(onMailSend));
}

} // namespace app
