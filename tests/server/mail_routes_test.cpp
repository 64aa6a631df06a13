// The development server's mail operations over real connections: an open marks the mail read
// without an answer, and the unread hint follows; a take answers success, then the item push and
// the gain notice, and refuses a mail without attachment or an unknown one; a deletion answers each
// GUID (an attachment waiting, an unknown mail, a mail gone); a count beyond the GUIDs that follow
// is refused whole.
#include <gtest/gtest.h>

#include "app/net/ActivitorMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MailMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "engine/base/Log.h"
#include "server/ItemStore.h"
#include "server/MailRoutes.h"
#include "support/HandWrittenMessage.h"
#include "tests/server/ModeServerFixture.h"

namespace {

namespace mw = app::msgwire;
using devserver::Role;

// Each test starts a server of its own with one account logged in over a real connection. box is a
// copy of the seeded mails taken at that login, so its GUIDs stay usable after a mail is emptied
// or removed, while role() and held() read the account as it stands now.
class MailServer : public ::testing::Test {
protected:
    void SetUp() override {
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        // A fixed clock lets the tests compare a mail's readTime with an exact number.
        options.serverClock = [] { return int64_t(1'800'000'500); };
        options.seed = 5;
        login = std::make_unique<devserver::LoginGame>(*server, options);
        mail = std::make_unique<devserver::MailRoutes>(*server, *login);
        ASSERT_TRUE(server->start());
        ASSERT_EQ(login->accounts().registerAccount("lumeng", "pw"), engine::eLET_LoginNoError);
        int result = 0;
        user = *login->accounts().checkPassword("lumeng", "pw", result);
        Role r;
        r.created = true;
        r.name = "吕蒙";
        r.guid = "{21212121-3434-5656-7878-909090909011}";
        login->accounts().setRole(user, r);
        peer = std::make_unique<servertest::Peer>(server->msPort(), "mail");
        peer->send(app::MSG_C2MS_LOGIN_ValidateInfo,
                   mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        ASSERT_TRUE(peer->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
        box = mail->mailboxOf(user);
        ASSERT_EQ(box.size(), 4u);
    }
    // The order matters: the peer disconnects, the server stops while its routes still exist, and
    // mail goes before login because it was built on it. The server object itself is destroyed
    // last, with the fixture.
    void TearDown() override {
        peer.reset();
        server->stop();
        mail.reset();
        login.reset();
    }
    Role role() { return login->accounts().find(user)->role; }
    // role() returns a copy, so a pointer into it would dangle; the match is copied into a static
    // record instead. The next successful call overwrites that record, so use the result before
    // asking again. Null means the role does not hold the mail.
    const mw::MailRecord* held(const std::string& guid) {
        static mw::MailRecord found;
        for (const mw::MailRecord& m : role().social.mails)
            if (m.guid == guid)
                return &(found = m);
        return nullptr;
    }
    // Picks the flag whose position in kGameHintTipIds has the wanted name. Counting earlier hint
    // replies first makes it wait for the answer to this request and not take an old one. -1 means
    // the reply had no such flag, which fails a check for either 0 or 1.
    int64_t unreadHint() {
        const size_t n = peer->count(app::MSG_MS2C_GAME_HINT) + 1;
        peer->send(app::MSG_C2MS_GET_GAME_HINT, mw::NoFields{});
        const auto h = peer->reply<mw::MS2C_GameHint>(app::MSG_MS2C_GAME_HINT, n);
        for (size_t i = 0; i < h.flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "yj_noReadMail")
                return h.flags[i];
        return -1;
    }

    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<servertest::Peer> peer;
    std::string user;
    std::vector<mw::MailRecord> box; // 0 two tokens, 1 the letter, 2 the notice, 3 three stones
};

} // namespace

TEST_F(MailServer, OpeningMarksReadWithoutAnAnswerAndTheHintFollows) {
    EXPECT_EQ(unreadHint(), 1);
    for (const mw::MailRecord& m : box)
        peer->send(app::MSG_C2MS_MAIL_OPEN, mw::C2MS_MailGuid{m.guid});
    peer->send(app::MSG_C2MS_MAIL_OPEN, mw::C2MS_MailGuid{"{unknown}"});
    // Opens get no reply to wait for. The hint request, sent after them on the same connection,
    // shows that they were handled before the role is read below.
    EXPECT_EQ(unreadHint(), 0) << "every mail read";
    for (const mw::MailRecord& m : box)
        EXPECT_EQ(held(m.guid)->readTime, 1'800'000'500);
    EXPECT_EQ(peer->count(app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE) + peer->count(app::MSG_MS2C_MAIL_DEL_RE), 0u);
}

TEST_F(MailServer, ATakeAnswersThenGrantsAndRefusesWhatCannotBeTaken) {
    const int64_t before = devserver::heldItems(role(), app::eSTID_Euip_SS);
    peer->send(app::MSG_C2MS_MAIL_TAKE_ATTACHMENT, mw::C2MS_MailGuid{box[3].guid});
    const auto taken = peer->reply<mw::MS2C_MailOutcome>(app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE);
    EXPECT_EQ(taken.result, app::eMail_Success);
    EXPECT_EQ(taken.guid, box[3].guid);
    // The notice ends the sequence of a take, so once it is here the item push can be counted
    // without a further wait.
    ASSERT_TRUE(peer->wait(app::MSG_MS2C_GET_NOTICE)) << "the gain notice after the item push";
    EXPECT_EQ(peer->count(app::MSG_MS2C_ITEMS_ADD), 1u);
    EXPECT_EQ(devserver::heldItems(role(), app::eSTID_Euip_SS), before + 3);
    EXPECT_EQ(held(box[3].guid)->adjunctNum, 0);
    EXPECT_EQ(held(box[3].guid)->adjunctType, 0);
    EXPECT_NE(held(box[3].guid)->readTime, 0);

    struct Case {
        std::string guid;
        int64_t code;
    };
    // A mail just emptied and one that had no attachment give the same code; a GUID the role does
    // not hold gives another.
    const Case refused[] = {
        {box[3].guid, app::eMail_NoAttach}, {box[2].guid, app::eMail_NoAttach}, {"{unknown}", app::eMail_None}};
    // The successful take was reply 1, so the refusals are awaited as replies 2, 3 and 4.
    size_t n = 1;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.guid);
        peer->send(app::MSG_C2MS_MAIL_TAKE_ATTACHMENT, mw::C2MS_MailGuid{c.guid});
        EXPECT_EQ(peer->reply<mw::MS2C_MailOutcome>(app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, ++n).result, c.code);
    }
    EXPECT_EQ(devserver::heldItems(role(), app::eSTID_Euip_SS), before + 3) << "granted once";
    EXPECT_EQ(peer->count(app::MSG_MS2C_GET_NOTICE), 1u);
}

TEST_F(MailServer, ADeletionAnswersEachMailAndACountBeyondItsGuidsIsRefusedWhole) {
    engine::LogCapture log(engine::LogLevel::Warn);
    // Three announced, one following: nothing read, nothing removed, one line.
    peer->send(testsupport::written(app::MSG_C2MS_MAIL_DEL, {3, box[2].guid}));
    peer->send(app::MSG_C2MS_MAIL_DEL, mw::C2MS_MailDel{{box[0].guid, "{unknown}", box[2].guid}});
    // Answers come in the order of the GUIDs: mail 0 still has its tokens, the second is unknown,
    // mail 2 has nothing attached and goes. Had the malformed request removed mail 2, the third
    // code would be eMail_None.
    const int64_t codes[] = {app::eMail_HasAttach, app::eMail_None, app::eMail_Success};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto r = peer->reply<mw::MS2C_MailOutcome>(app::MSG_MS2C_MAIL_DEL_RE, i + 1);
        EXPECT_EQ(r.result, codes[i]);
        // A refusal carries an empty GUID, so it can be matched to its mail by order alone.
        EXPECT_EQ(r.guid, codes[i] == app::eMail_Success ? box[2].guid : "");
    }
    EXPECT_EQ(peer->count(app::MSG_MS2C_MAIL_DEL_RE), 3u) << "the refused request got no answer";
    EXPECT_EQ(log.count("mail deletion request that does not read"), 1u);
    EXPECT_EQ(held(box[2].guid), nullptr);
    EXPECT_NE(held(box[0].guid), nullptr) << "its attachment waits";
    EXPECT_EQ(role().social.mails.size(), 3u);
}
