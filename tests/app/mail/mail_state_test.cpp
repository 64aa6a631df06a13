// The mail family's messages against their wire layouts written out by hand, the take and delete
// outcomes through their handlers into the mailbox (success, failure, an unknown GUID, a short
// reply), and the mail screen's pure parts: the display order of a tab and the row's time text.
#include "../player/PlayerFixture.h"

#include <cstdlib>
#include <ctime>

#include "app/models/player/model_user.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MailMsgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mail_view.h"
#include "engine/base/Log.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;
namespace mw = app::msgwire;

namespace {

// kGuid is the mail that the outcome cases put in the box; kOther only serves as the second entry
// of the two-mail deletion, where a swapped order or a lost entry has to show.
const std::string kGuid = "{4D41494C-0001-4000-8000-0000000000AA}";
const std::string kOther = "{4D41494C-0002-4000-8000-0000000000AA}";

// T comes from the record each case declares, so the declared type alone picks which layout
// readWhole applies to the bytes.
template <typename T> bool read(engine::CRecvMsg& m, T& out) {
    return mw::readWhole(m, out);
}

// Each row gives a message id, its fields in wire order as plain literals, a reader and an
// encoder. Both directions are held against the literal list and not against each other: if the
// encoder and the decoder swapped the same two fields, a round trip would still pass, while the
// literals fail it.
std::vector<testsupport::FieldOrderCase> wireCases() {
    using namespace app;
    return {
        {"open",
         MSG_C2MS_MAIL_OPEN,
         {kGuid},
         [](engine::CRecvMsg& m) {
             mw::C2MS_MailGuid q;
             return read(m, q) && q.guid == kGuid;
         },
         [] { return mw::encode(MSG_C2MS_MAIL_OPEN, mw::C2MS_MailGuid{kGuid}); }},
        {"take",
         MSG_C2MS_MAIL_TAKE_ATTACHMENT,
         {kGuid},
         [](engine::CRecvMsg& m) {
             mw::C2MS_MailGuid q;
             return read(m, q) && q.guid == kGuid;
         },
         [] { return mw::encode(MSG_C2MS_MAIL_TAKE_ATTACHMENT, mw::C2MS_MailGuid{kGuid}); }},
        {"delete two",
         MSG_C2MS_MAIL_DEL,
         {2, kGuid, kOther},
         [](engine::CRecvMsg& m) {
             // The list goes out with its count first, so two GUIDs make the three fields 2,
             // kGuid, kOther. The comparison covers the order as well as the number.
             mw::C2MS_MailDel q;
             return read(m, q) && q.guids == std::vector<std::string>{kGuid, kOther};
         },
         [] {
             return mw::encode(MSG_C2MS_MAIL_DEL, mw::C2MS_MailDel{{kGuid, kOther}});
         }},
        {"gift code, empty",
         MSG_C2MS_LIBAO_DUIHUAN,
         {""},
         [](engine::CRecvMsg& m) {
             // The code starts as "x" so that a reader which accepts the message but never writes
             // the field fails; an empty start value could not tell the two apart.
             mw::C2MS_LibaoDuihuan q{"x"};
             return read(m, q) && q.code.empty();
         },
         [] { return mw::encode(MSG_C2MS_LIBAO_DUIHUAN, mw::C2MS_LibaoDuihuan{""}); }},
        {"boss information 101",
         MSG_C2MS_CAMPAIGN_BOSS_INFO,
         {101},
         [](engine::CRecvMsg& m) {
             mw::IntRequest q;
             return read(m, q) && q.value == 101;
         },
         [] { return mw::encode(MSG_C2MS_CAMPAIGN_BOSS_INFO, mw::IntRequest{101}); }},
        {"take outcome",
         MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE,
         {int64_t(eMail_Success), kGuid},
         [](engine::CRecvMsg& m) {
             mw::MS2C_MailOutcome r;
             return read(m, r) && r.result == eMail_Success && r.guid == kGuid;
         },
         [] {
             return mw::encode(MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, mw::MS2C_MailOutcome{eMail_Success, kGuid});
         }},
        {"delete outcome",
         MSG_MS2C_MAIL_DEL_RE,
         {int64_t(eMail_Success), kGuid},
         [](engine::CRecvMsg& m) {
             mw::MS2C_MailOutcome r;
             return read(m, r) && r.result == eMail_Success && r.guid == kGuid;
         },
         [] {
             return mw::encode(MSG_MS2C_MAIL_DEL_RE, mw::MS2C_MailOutcome{eMail_Success, kGuid});
         }},
        {"refused deletion: the code alone",
         MSG_MS2C_MAIL_DEL_RE,
         {int64_t(eMail_HasAttach)},
         [](engine::CRecvMsg& m) {
             // A refusal ends after the code. The reader has to accept the absent GUID and leave
             // the string empty, unlike a success, which the outcome test expects to be dropped
             // when its GUID is missing.
             mw::MS2C_MailOutcome r;
             return read(m, r) && r.result == eMail_HasAttach && r.guid.empty();
         },
         [] {
             // The expected layout has one field, so an empty GUID must be left off the message
             // and not written as an empty string.
             return mw::encode(MSG_MS2C_MAIL_DEL_RE, mw::MS2C_MailOutcome{eMail_HasAttach, ""});
         }},
    };
}

// The fixture drives replies through the registered handlers into the main player's mailbox and
// records the manager's two events in the order they fire. The mailbox belongs to the shared main
// player, which is why it is emptied before each test and again wherever a test needs a known
// content.
class MailState : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Emptied before the listeners go on, so whatever this clearing fires is not recorded as
        // part of a test.
        box().CleanMail();
        listen("model_mailManager", "refreshlist");
        listen("model_mailManager", "refreshdialog");
    }
    static app::model_mailManager& box() { return app::MAIN_PLAYER().mailManager; }
    // The count decides whether there is an attachment: above 0 the kind becomes eDT_Item,
    // otherwise it is 0. Template id and level are set in both cases, so a letter with num 0 still
    // carries 90002 and 2 without counting as one with an attachment.
    static app::mail letter(std::string guid, int64_t type, int64_t sent, int64_t num) {
        app::mail m;
        m.guid = std::move(guid);
        m.Type = type;
        m.Sendtime = sent;
        m.adjunctType = num > 0 ? app::eDT_Item : 0;
        m.adjunctID = 90002;
        m.adjunctGrade = 2;
        m.adjunctNum = num;
        return m;
    }
};

} // namespace

TEST_F(MailState, EveryMessageReadsAndWritesItsHandWrittenLayout) {
    for (const testsupport::FieldOrderCase& c : wireCases())
        testsupport::expectFieldOrder(c);
}

// Each case starts from one mail with three units attached and delivers a single reply. A success
// code fires the events even when the GUID matches nothing, and then the mail in the box stays as
// it was. A refusal or a reply cut short fires nothing and changes nothing.
TEST_F(MailState, TakeAndDeleteOutcomesApplyOnSuccessOnlyAndAlwaysFireOnSuccess) {
    using app::eMail_Success;
    struct Case {
        const char* name;
        app::MsgId id;
        std::vector<testsupport::Field> wire;
        bool known;                     // the mailbox holds the mail afterwards
        int64_t num;                    // its attachment count afterwards
        std::vector<std::string> heard; // the manager's events
    };
    // A successful take has to refresh the open dialog too, because the mail stays and its
    // attachment is gone; a deletion refreshes the list alone.
    const std::vector<std::string> take = {"model_mailManager_refreshlist", "model_mailManager_refreshdialog"};
    const std::vector<std::string> list = {"model_mailManager_refreshlist"};
    const Case cases[] = {
        {"take", app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, {int64_t(eMail_Success), kGuid}, true, 0, take},
        {"take refused", app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, {int64_t(app::eMail_NoAttach)}, true, 3, {}},
        {"take of a mail the box lacks",
         app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE,
         {int64_t(eMail_Success), "{none}"},
         true,
         3,
         take},
        {"take without its GUID", app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, {int64_t(eMail_Success)}, true, 3, {}},
        {"delete", app::MSG_MS2C_MAIL_DEL_RE, {int64_t(eMail_Success), kGuid}, false, 0, list},
        {"delete refused", app::MSG_MS2C_MAIL_DEL_RE, {int64_t(app::eMail_HasAttach)}, true, 3, {}},
        {"delete of a mail the box lacks",
         app::MSG_MS2C_MAIL_DEL_RE,
         {int64_t(eMail_Success), "{none}"},
         true,
         3,
         list},
        {"empty delete reply", app::MSG_MS2C_MAIL_DEL_RE, {}, true, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt per case, since the take empties the attachment and the delete removes the mail
        // that the next row relies on.
        box().CleanMail();
        box().addMail(letter(kGuid, 1, 100, 3));
        heard.clear();
        // Taken before the delivery: the handler stamps the same second or a later one, so the
        // check further down uses "not less than" and not equality.
        const std::time_t before = std::time(nullptr);
        deliver(testsupport::written(c.id, c.wire));
        EXPECT_EQ(heardNames(), c.heard);
        const app::mail* m = box().find(kGuid);
        // Stops the test when presence is not as expected; after it, a null pointer means an
        // intended deletion, and the continue below keeps the remaining checks from dereferencing
        // it.
        ASSERT_EQ(m != nullptr, c.known);
        EXPECT_EQ(box().data.size(), c.known ? 1u : 0u);
        if (!m)
            continue;
        EXPECT_EQ(m->adjunctNum, c.num);
        EXPECT_EQ(m->adjunctID, 90002) << "the template id stays";
        EXPECT_EQ(m->adjunctGrade, 2) << "the level stays";
        if (c.num == 0) {
            EXPECT_EQ(m->adjunctType, 0);
            EXPECT_GE(m->Read_Time, int64_t(before)) << "read at the device time";
        } else {
            EXPECT_EQ(m->adjunctType, app::eDT_Item);
            EXPECT_EQ(m->Read_Time, 0);
        }
    }
}

TEST_F(MailState, AFailedOutcomeIsLoggedWithItsCodeOnly) {
    box().addMail(letter(kGuid, 1, 100, 3));
    // The capture begins after the mail is in the box, so the lines searched for the code come
    // from the delivery and what follows it.
    engine::LogCapture log(engine::LogLevel::Info);
    deliver(testsupport::written(app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, {int64_t(app::eMail_NoAttach)}));
    bool logged = false;
    for (const auto& line : log.lines())
        logged = logged || line.text.find(std::to_string(app::eMail_NoAttach)) != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MailState, ATabListsPlayersAndAttachmentsNewestFirstThenTheBareSystemMailOldestFirst) {
    // p: a player's mail, a: a system mail with attachment, s: one without.
    box().addMail(letter("p1", 2, 500, 0));
    // With the send times in this setup the full tab reads 500, 400, 100, 50 for players' mails
    // and attachments, then 20, 300, 600 for the bare system mails.
    box().addMail(letter("p2", 2, 100, 0));
    box().addMail(letter("a1", 1, 400, 3));
    box().addMail(letter("a2", 1, 50, 1));
    box().addMail(letter("s1", 1, 600, 0));
    box().addMail(letter("s2", 1, 300, 0));
    box().addMail(letter("s3", 1, 20, 0));
    auto guids = [](int tab) {
        std::vector<std::string> out;
        for (const app::mail* m : app::UI_Mail::displayList(box().data, tab))
            out.push_back(m->guid);
        return out;
    };
    EXPECT_EQ(guids(app::UI_Mail::kAll), (std::vector<std::string>{"p1", "a1", "p2", "a2", "s3", "s2", "s1"}));
    EXPECT_EQ(guids(app::UI_Mail::kPlayers), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(guids(app::UI_Mail::kSystem), (std::vector<std::string>{"a1", "a2", "s3", "s2", "s1"}));
    // a1's attachment taken: it joins the block at the end, in its time order there.
    box().SetReadMark("a1", 9, true);
    // Without its attachment a1, sent at 400, falls between s2 at 300 and s1 at 600 in the
    // ascending block.
    EXPECT_EQ(guids(app::UI_Mail::kAll), (std::vector<std::string>{"p1", "p2", "a2", "s3", "s2", "a1", "s1"}));
    box().CleanMail();
    for (int tab : {1, 2, 3})
        EXPECT_TRUE(guids(tab).empty()) << tab;
}

TEST_F(MailState, TheRowTimeIsLocalWithMonthAndDayUnpadded) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards `old`
    // serves only as the mark of whether the variable existed.
    const std::string saved = old ? old : "";
    setenv("TZ", "CST-8", 1); // UTC+8, without the zone files
    // Makes the C library take over the new TZ before the first conversion.
    tzset();
    // 2015-09-03 08:05:09 in UTC+8.
    EXPECT_EQ(app::mailTimeText(1441238709), "时间:2015-9-3 08:05:09");
    // 1451577600 is 16:00 UTC on 31 December 2015, so the eight hours carry day, month and year
    // over, and month and day show without a leading zero.
    EXPECT_EQ(app::mailTimeText(1451577600), "时间:2016-1-1 00:00:00");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Reached even when an expectation above fails, since those are not fatal; otherwise later
    // tests in the process would run in the changed zone.
    tzset();
}
