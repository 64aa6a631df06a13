// The development server's friend requests at their limits, over real sockets: asking or
// accepting with a full list (the asker's or the applicant's), and mails whose text is too long
// (refused with its code); nothing is changed by a refusal.
#include <gtest/gtest.h>

#include "app/net/FriendMsgs.h"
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
