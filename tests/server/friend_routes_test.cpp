// The development server's friend requests at their limits, over real sockets: asking or
// accepting with a full list (the asker's or the applicant's), and mails whose text is too long
// (refused with its code); nothing is changed by a refusal.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/net/FriendMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/info_code.h"
#include "server/FriendRoutes.h"
#include "server/MailRoutes.h"
#include "server/SocialRoutes.h"
#include "tests/server/ModeServerFixture.h"

namespace {

using namespace servertest;

class FriendLimits : public ModeServer {
protected:
    void addRoutes() override {
        social = std::make_unique<devserver::SocialRoutes>(*server, *login, *modes);
        mail = std::make_unique<devserver::MailRoutes>(*server, *login);
        friends = std::make_unique<devserver::FriendRoutes>(*server, *login, *modes, *social, *mail);
    }
    void dropRoutes() override {
        friends.reset();
        mail.reset();
        social.reset();
    }
    // A role whose friend list holds `held` (its seeded robots cut or kept) under `caps` places.
    std::string roleWith(size_t held, int64_t caps) {
        const std::string u = account([&](devserver::Role& r) { r.friendsCaps = caps; });
        modes->listsOf(u);
        social->stateOf(u);
        edit(u, [&](devserver::Role& r) { r.modes.friends.resize(std::min(held, r.modes.friends.size())); });
        return u;
    }
    std::unique_ptr<devserver::SocialRoutes> social;
    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<devserver::FriendRoutes> friends;
};

TEST_F(FriendLimits, AFullListRefusesAskingAndAcceptingOnEitherSide) {
    const std::string full = roleWith(3, 3), room = roleWith(0, 20);
    // Asking by name with a full list.
    Peer& p = online(full);
    p.send(app::MSG_C2MS_FRIEND_APPLY_NAME, mw::C2MS_FriendApplyName{role(room).name});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_FRIEND_APPLY_RESULT).result, app::eFI_SelfFull);
    EXPECT_TRUE(role(room).social.applicants.size() == social->stateOf(room).applicants.size());
    for (const devserver::SeededFriend& a : role(room).social.applicants)
        EXPECT_NE(a.guid, role(full).guid) << "no application went";

    // The room-holder asks the full one; the full one cannot accept (its own list), and once
    // places are bought the room-holder's list is full in turn: eFI_TargetFull.
    Peer& q = online(room);
    q.send(app::MSG_C2MS_FRIEND_APPLY_NAME, mw::C2MS_FriendApplyName{role(full).name});
    EXPECT_EQ(q.reply<mw::ResultReply>(app::MSG_MS2C_FRIEND_APPLY_RESULT).result, app::eFI_Success);
    const std::string asker = role(room).guid;
    p.send(app::MSG_C2MS_FRIEND_AGREE, mw::C2MS_FriendAgree{asker, 1});
    auto first = p.reply<mw::MS2C_FriendAgreeResult>(app::MSG_MS2C_FRIEND_AGREE_RESULT);
    EXPECT_EQ(first.result, app::eFI_SelfFull);
    edit(full, [](devserver::Role& r) { r.friendsCaps = 10; });
    edit(room, [](devserver::Role& r) { r.friendsCaps = 0; });
    p.send(app::MSG_C2MS_FRIEND_AGREE, mw::C2MS_FriendAgree{asker, 1});
    auto second = p.reply<mw::MS2C_FriendAgreeResult>(app::MSG_MS2C_FRIEND_AGREE_RESULT, 2);
    EXPECT_EQ(second.result, app::eFI_TargetFull);
    // Neither refusal changed a list: the application still waits, nobody is anyone's friend.
    bool waiting = false;
    for (const devserver::SeededFriend& a : role(full).social.applicants)
        waiting = waiting || a.guid == asker;
    EXPECT_TRUE(waiting);
    EXPECT_EQ(role(full).modes.friends.size(), 3u);
    EXPECT_TRUE(role(room).modes.friends.empty());
}

TEST_F(FriendLimits, AMailTooLongOrNotUtf8IsRefusedAndNotDelivered) {
    const std::string from = roleWith(0, 20), to = roleWith(0, 20);
    Peer& p = online(from);
    const size_t before = mail->mailboxOf(to).size();
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += "字";
    struct Case {
        const char* label;
        std::string text;
        int64_t code;
    };
    size_t n = 0, delivered = 0;
    for (const Case& c : {Case{"a hundred characters", hundred, app::eMail_Success},
                          Case{"a hundred and one", hundred + "a", app::eMail_None},
                          Case{"empty", std::string(), app::eMail_Success}}) {
        SCOPED_TRACE(c.label);
        p.send(app::MSG_C2MS_MAIL_SEND, mw::C2MS_MailSend{role(to).guid, 1, c.text});
        EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_MAIL_SEND_RE, ++n).result, c.code);
        delivered += c.code == app::eMail_Success;
        EXPECT_EQ(mail->mailboxOf(to).size(), before + delivered);
    }
    // Texts that are not UTF-8 never count as fitting (the wire refuses them before).
    for (const std::string& bad : {std::string("\xE5\xAD"), std::string("ok\x80"), std::string("\xF8\x88\x80\x80\x80")})
        EXPECT_FALSE(devserver::mailTextFits(bad)) << bad.size();
}

} // namespace

namespace {

// A role friend counts online while it has an open game connection, and offline once it closed.
TEST_F(FriendLimits, ARoleFriendIsOnlineWhileItsConnectionIsOpen) {
    const std::string a = roleWith(0, 20), b = roleWith(0, 20);
    const std::string guidA = role(a).guid, guidB = role(b).guid, nameA = role(a).name, nameB = role(b).name;
    edit(a, [&](devserver::Role& r) { r.modes.friends = {{guidB, nameB}}; });
    edit(b, [&](devserver::Role& r) { r.modes.friends = {{guidA, nameA}}; });
    Peer& p = online(b);
    auto friendA = [&](size_t n) {
        p.send(app::MSG_C2MS_GET_FRIENDS_DATA, mw::NoFields{});
        const auto list = p.reply<mw::MS2C_FriendsData>(app::MSG_MS2C_FRIENDS_DATA, n);
        return list.friends.empty() ? mw::FriendEntry{} : list.friends.front();
    };
    EXPECT_EQ(friendA(1).online, 0) << "never logged in";
    auto other = std::make_unique<Peer>(server->msPort(), "friend-a");
    other->send(app::MSG_C2MS_LOGIN_ValidateInfo,
                mw::C2MS_LoginValidateInfo{a, login->accounts().issueToken(a), login->acceptedVersion()});
    ASSERT_TRUE(other->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
    const mw::FriendEntry on = friendA(2);
    EXPECT_EQ(on.guid, guidA);
    EXPECT_EQ(on.online, 1);
    other.reset();
    for (int i = 0; i < 500 && !login->sessionsOf(a).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(login->sessionsOf(a).empty()) << "the closed connection is forgotten";
    EXPECT_EQ(friendA(3).online, 0) << "its connection closed";
}

} // namespace
