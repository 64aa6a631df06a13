// The login data and its local save: what a save gives back, what a damaged or older one gives,
// the password's protected form, and the recent-server list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commonLib/serialize.h"
#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "app/models/PasswordBox.h"
#include "app/models/ServerInfo.h"
#include "app/tools/AudioManager.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/EngineFixture.h"

using namespace app;
namespace key = app::GameSaveKey;

namespace {

// These tests put a save into the key-value entry, or let the login data write one, and then call
// restart() so that the values they check have come back from the disk. store() and saveToLocal()
// are the two ways in, restart() is the way out, and storedText() and fileOnDisk() show the text
// in between. The server list comes from a separate file that writeServerInfo() makes, and it has
// to be there before restart() because loading checks the saved server numbers against it. AMSOUND
// and AMMUSIC live outside the login data, so the tests set them by hand before a load.
class LoginSave : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The loading test expects CurrentVersion to be "1.0.0.0.0.6", which ends in this value,
        // so the two change together.
        GAME_CURRENT_VERSION_INFO_NAME() = "0.0.6";
    }
    static std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }
    // The flush matters because restart() destroys the store instance, and the next one knows only
    // what is in the file.
    static void store(const std::string& text) {
        engine::UserDefault::getInstance()->setStringForKey(kGameSaveEntry, text);
        engine::UserDefault::getInstance()->flush();
    }
    static std::string storedText() { return engine::UserDefault::getInstance()->getStringForKey(kGameSaveEntry); }
    // The key-value file as it lies on the disk.
    static std::string fileOnDisk() {
        std::ifstream in(engine::UserDefault::getInstance()->filePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeServerInfo(const std::vector<int>& indexes) {
        Value list = Value::table();
        for (int i : indexes)
            list.set(i, Value::record({{"name", "区" + std::to_string(i)},
                                       {"IP", "10.0.0." + std::to_string(i)},
                                       {"Port", 12000 + i},
                                       {"state", 1},
                                       {"id", 10000 + i}}));
        Value info = Value::record(
            {{2, Value::record({{"LS_IP", "10.0.0.100"}, {"LS_PORT", 10002}, {"GAME_SERVER_LIST", list}})}});
        // An output stream does not create missing directories, and the loading test removes this
        // one before each case.
        std::filesystem::create_directories(updateRoot());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a restart reads it.
        std::ofstream(updateRoot() + kServerInfoFile) << *serialize(info);
    }
    // A new process: the login data and the key-value store read from the disk again.
    static model_Login& restart() {
        resetDataLogin();
        engine::UserDefault::destroyInstance();
        model_Login& login = Data_Login();
        login.InviData();
        return login;
    }
    // A loaded play time is compared with this for exact equality, so the clock must not advance
    // between the load and the check.
    int64_t now() { return director()->getDeviceTime(); }
};

} // namespace

TEST_F(LoginSave, LoadingGivesTheSavedValuesOrTheirDefaults) {
    struct Case {
        const char* what;
        // A case fills in at most one of the two; with both, raw would overwrite the serialised
        // value.
        std::optional<Value> saved;     // serialised into the entry
        std::optional<std::string> raw; // or this text as it is
        std::vector<int> offered;       // server-info list; empty: the built-in entry
        std::string account;
        int chooseserver;
        std::vector<int> recent;
        int sound, music;
        bool playTimeIsNow;
    };
    // In the last case servers 1 to 3 are offered: the chosen 5 falls back to 1, and of the recent
    // ones 3 stays, 5 is not offered and "x" is no number, which leaves {3}.
    const std::vector<Case> cases = {
        {"first start", {}, {}, {}, "", 1, {}, 1, 1, true},
        {"damaged text", {}, std::string(R"({["key_login_account"]="liubei")"), {}, "", 1, {}, 1, 1, true},
        {"not a table", {}, std::string("42"), {}, "", 1, {}, 1, 1, true},
        {"a whole save",
         Value::record({{key::KEY_LOGIN_ACCOUNT, "liubei"},
                        {key::KEY_LOGIN_CHOOSE_SERVER, 2},
                        {"key_recover_server1", 3},
                        {"key_recover_server2", 1},
                        {key::KEY_STATE_SOUND, 0},
                        {key::KEY_STATE_MUSIC, 1},
                        {key::KEY_OPERATE_PLAY, 1234}}),
         {},
         {1, 2, 3},
         "liubei",
         2,
         {3, 1},
         0,
         1,
         false},
        {"servers the list no longer offers",
         Value::record({{key::KEY_LOGIN_CHOOSE_SERVER, 5},
                        {"key_recover_server1", 3},
                        {"key_recover_server2", 5},
                        {"key_recover_server3", "x"}}),
         {},
         {1, 2, 3},
         "",
         1,
         {3},
         1,
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the server-info directory and the entry are cleared, so no case can pass on what
        // the one before it left behind.
        std::filesystem::remove_all(updateRoot());
        if (!c.offered.empty())
            writeServerInfo(c.offered);
        engine::UserDefault::getInstance()->deleteValueForKey(kGameSaveEntry);
        if (c.saved)
            store(*serialize(*c.saved));
        if (c.raw)
            store(*c.raw);
        // 7 is neither of the expected values, so a 1 after the restart shows that loading set the
        // default and did not just leave the variable alone.
        AMSOUND = AMMUSIC = 7;
        model_Login& login = restart();
        EXPECT_EQ(login.account, c.account);
        EXPECT_EQ(login.password, "");
        EXPECT_EQ(login.chooseserver, c.chooseserver);
        EXPECT_EQ(login.RECOVERY_SERVER_LIST, c.recent);
        EXPECT_EQ(AMSOUND, c.sound);
        EXPECT_EQ(AMMUSIC, c.music);
        EXPECT_EQ(login.record_playTime, c.playTimeIsNow ? now() : 1234);
        EXPECT_EQ(login.CurrentVersion, "1.0.0.0.0.6");
        if (c.offered.empty()) {
            EXPECT_EQ(login.ServerList.size(), 1u) << "the built-in entry stays";
            EXPECT_EQ(login.ServerList.at(1), deploySettings().serverEntry);
            EXPECT_EQ(login.LS_IP, deploySettings().loginHost);
        } else {
            EXPECT_EQ(login.ServerList.size(), c.offered.size());
            EXPECT_EQ(login.LS_IP, "10.0.0.100");
            EXPECT_EQ(login.getChooseServerData(),
                      std::make_pair("10.0.0." + std::to_string(c.chooseserver), 12000 + c.chooseserver));
        }
    }
}

TEST_F(LoginSave, ARoundTripKeepsEverythingAndNeverThePlainPassword) {
    writeServerInfo({1, 2, 3, 4});
    model_Login& login = restart();
    login.account = "liubei";
    login.password = "pw-Secret-9";
    login.chooseserver = 4;
    login.RECOVERY_SERVER_LIST = {2, 3};
    login.record_playTime = 4321;
    // No field of the login data stands for this key; it has to survive a save, a load and a
    // second save inside SaveDataList.
    login.SaveDataList.set("key_of_an_older_version", "kept");
    AMSOUND = 0;
    AMMUSIC = 1;
    // This puts 4 in front of {2, 3} and must come before the save, or the {4, 2, 3} expected
    // after the restart would not be in the text.
    login.RecordChooseServer();
    login.saveToLocal();
    EXPECT_EQ(fileOnDisk().find("pw-Secret-9"), std::string::npos);
    EXPECT_TRUE(unserialize(storedText()).get(key::KEY_LOGIN_PASSWORD).isTable()) << "the protected form";

    struct stat st {};
    ASSERT_EQ(::stat((writable() + kPasswordKeyFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the key is the owner's alone";

    // Both are turned to the opposite of what was saved, so the 0 and 1 checked below can come
    // only from the save.
    AMSOUND = 1;
    AMMUSIC = 0;
    model_Login& again = restart();
    EXPECT_EQ(again.account, "liubei");
    EXPECT_EQ(again.password, "pw-Secret-9");
    EXPECT_EQ(again.chooseserver, 4);
    EXPECT_EQ(again.RECOVERY_SERVER_LIST, (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(again.record_playTime, 4321);
    EXPECT_EQ(AMSOUND, 0);
    EXPECT_EQ(AMMUSIC, 1);
    // The second save is written by the restarted data, which knows the old key only from loading
    // it.
    again.saveToLocal();
    EXPECT_EQ(unserialize(storedText()).get("key_of_an_older_version").asText(), "kept");

    // Another installation (or a lost key): the account stays, the password does not open.
    std::filesystem::remove(writable() + kPasswordKeyFile);
    engine::LogCapture log(engine::LogLevel::Warn);
    model_Login& elsewhere = restart();
    EXPECT_EQ(elsewhere.account, "liubei");
    EXPECT_EQ(elsewhere.password, "");
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("pw-Secret-9"), std::string::npos);
}

TEST_F(LoginSave, APlainPasswordOfAnOlderSaveIsReadAndWrittenBackProtected) {
    store(*serialize(Value::record({{key::KEY_LOGIN_ACCOUNT, "liubei"}, {key::KEY_LOGIN_PASSWORD, "old-Secret"}})));
    engine::LogCapture log(engine::LogLevel::Debug);
    model_Login& login = restart();
    EXPECT_EQ(login.password, "old-Secret");
    // The test never calls saveToLocal(), so loading itself must have replaced the plain text on
    // the disk.
    EXPECT_EQ(fileOnDisk().find("old-Secret"), std::string::npos) << "rewritten at once";
    // This second start reads the protected form that the first one wrote.
    EXPECT_EQ(restart().password, "old-Secret");
    EXPECT_EQ(log.count("old-Secret"), 0u);
}

TEST_F(LoginSave, RecordingTheChosenServerPutsItFirstAndSavesThree) {
    struct Case {
        std::vector<int> before;
        int chosen;
        std::vector<int> after;
        std::vector<int> saved;
    };
    // Choosing 2 from {5, 2, 7} moves it to the front, while a new 4 is added in front and makes
    // four entries, of which the first three are saved.
    for (const Case& c : {Case{{5, 2, 7}, 2, {2, 5, 7}, {2, 5, 7}}, Case{{5, 2, 7}, 4, {4, 5, 2, 7}, {4, 5, 2}},
                          Case{{5, 2, 7, 4}, 4, {4, 5, 2, 7, 4}, {4, 5, 2}}, Case{{}, 1, {1}, {1}}}) {
        model_Login& login = Data_Login();
        login.RECOVERY_SERVER_LIST = c.before;
        login.chooseserver = c.chosen;
        login.RecordChooseServer();
        EXPECT_EQ(login.RECOVERY_SERVER_LIST, c.after);
        login.saveToLocal();
        const Value saved = unserialize(storedText());
        std::vector<int> got;
        // Absent keys are skipped, so the last case, {1}, also shows that the second and third
        // keys of the previous save are gone.
        for (int i = 1; i <= 3; ++i)
            if (saved.has("key_recover_server" + std::to_string(i)))
                got.push_back(int(saved.get("key_recover_server" + std::to_string(i)).asNumber()));
        EXPECT_EQ(got, c.saved);
    }
}

TEST_F(LoginSave, TheChosenServerWithoutAnEntryIsLogged) {
    model_Login& login = Data_Login();
    login.chooseserver = 9;
    // The capture has to exist before the lookup, which returns an empty optional and logs its
    // message once.
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_FALSE(login.getChooseServerData().has_value());
    EXPECT_EQ(log.count("ChooseServerData nil"), 1u);
}
