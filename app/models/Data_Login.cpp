/*
 * Holds the one login state of the process and moves it between memory and the local save.
 * Data_Login builds it on first use from the deployment settings; InviData then lays the save and
 * any downloaded server information over those defaults. The order inside InviData matters,
 * because the chosen and recent servers are checked against the final server list. saveToLocal
 * goes the other way, copying the fields into SaveDataList and writing that table as one text
 * entry, so a changed field is lasting only after that call.
 */
#include "app/models/Data_Login.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/commonLib/serialize.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/PasswordBox.h"
#include "app/models/ServerInfo.h"
#include "app/tools/AudioManager.h"
#include "app/update/ManageResUpdate.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"

namespace app {

namespace {
constexpr const char* kTag = "Data_Login";

std::unique_ptr<model_Login>& instance() {
    static std::unique_ptr<model_Login> login;
    return login;
}

int64_t nowSeconds() {
    return engine::Director::getInstance()->getDeviceTime();
}

// A saved number that is a whole number within int range, else nothing.
std::optional<int> savedInt(const Value& v) {
    if (!v.isNumber())
        return std::nullopt;
    const double n = v.asNumber();
    // NaN fails the floor comparison and infinities fail the range test, as does 2.5 the first
    // one. The range must be checked before the cast, since converting an out-of-range double to
    // int is undefined.
    if (std::floor(n) != n || n < -2147483648.0 || n > 2147483647.0)
        return std::nullopt;
    return int(n);
}

std::string recentKey(size_t i) {
    // Positions count from 0 but keys from 1, so position 0 is stored under "key_recover_server1".
    return GameSaveKey::KEY_GSERVER + std::to_string(i + 1);
}
} // namespace

model_Login::model_Login() {
    const DeploySettings& deploy = deploySettings();
    LS_IP = deploy.loginHost;
    LS_PORT = deploy.loginPort;
    // Number 1 matches the default choice and the fallback in InviData, so the built-in entry is
    // selectable without a downloaded list.
    ServerList[1] = deploy.serverEntry;
    record_operate = nowSeconds();
}

model_Login& model_Login::getInstance() {
    return Data_Login();
}

void model_Login::LoadGameData() {
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(kGameSaveEntry);
    Value saved = text.empty() ? Value() : unserialize(text);
    if (!saved.isTable()) {
        // An empty entry is the normal first start and is not logged; only text that fails to read
        // is an error.
        if (!text.empty())
            engine::logError(kTag, "the save does not read as a table; starting from defaults");
        saved = Value::table();
    }
    SaveDataList = saved;
    engine::logDebug(kTag, "save loaded with ", SaveDataList.size(), " entries");
}

void model_Login::InviData() {
    using namespace GameSaveKey;
    // 1. The save.
    LoadGameData();
    // 2 and 3. The downloaded server list and login server, when the update step kept one.
    if (std::optional<ServerInfoList> info = UpDataMsLogic(loadServerInfoFile(), ServerShowType)) {
        // Each part replaces its default only when present. A non-empty list replaces the whole
        // map, including the built-in entry, rather than being merged into it.
        if (!info->GAME_SERVER_LIST.empty())
            ServerList = info->GAME_SERVER_LIST;
        if (info->LS_IP)
            LS_IP = *info->LS_IP;
        if (info->LS_PORT)
            LS_PORT = *info->LS_PORT;
    }
    // 4. Account and password.
    account = SaveDataList.get(KEY_LOGIN_ACCOUNT).asText("");
    std::optional<RevealedPassword> revealed = revealPassword(SaveDataList.get(KEY_LOGIN_PASSWORD));
    // A password that cannot be revealed becomes empty, and the next saveToLocal then removes its
    // key.
    password = revealed ? revealed->password : std::string();
    // 5. The chosen server.
    chooseserver = savedInt(SaveDataList.get(KEY_LOGIN_CHOOSE_SERVER)).value_or(1);
    if (!ServerList.count(chooseserver))
        chooseserver = 1;
    // 6. The version text.
    CurrentVersion = std::string(GAME_VERSION_INFO_NAME) + "." + GAME_CURRENT_VERSION_INFO_NAME();
    // 7. The audio switches.
    AMSOUND = savedInt(SaveDataList.get(KEY_STATE_SOUND)).value_or(1);
    AMMUSIC = savedInt(SaveDataList.get(KEY_STATE_MUSIC)).value_or(1);
    // 8. The recent servers that the list still offers, in their order.
    RECOVERY_SERVER_LIST.clear();
    // Servers no longer listed are skipped and the rest close up: saved 4, 9, 2 with 9 gone gives
    // {4, 2}.
    for (size_t i = 0; i < kRecentServersSaved; ++i) {
        std::optional<int> index = savedInt(SaveDataList.get(recentKey(i)));
        if (index && ServerList.count(*index))
            RECOVERY_SERVER_LIST.push_back(*index);
    }
    // 9. The last payment.
    const Value played = SaveDataList.get(KEY_OPERATE_PLAY);
    // Without a recorded payment the clock of this start is used in its place.
    record_playTime = played.isNumber() ? played.asInt() : nowSeconds();

    // The plain password of an older save does not stay on the disk until the next login.
    if (revealed && revealed->wasPlain) {
        engine::logInfo(kTag, "the saved password was plain text; saved again in its protected form");
        // Has to come last: saveToLocal writes all the fields, so calling it earlier would
        // overwrite saved values not yet loaded with defaults.
        saveToLocal();
    }
}

void model_Login::saveToLocal() {
    using namespace GameSaveKey;
    SaveDataList.set(KEY_STATE_SOUND, AMSOUND);
    SaveDataList.set(KEY_STATE_MUSIC, AMMUSIC);
    for (size_t i = 0; i < kRecentServersSaved; ++i) {
        // An absent one removes its key.
        SaveDataList.set(recentKey(i), i < RECOVERY_SERVER_LIST.size() ? Value(RECOVERY_SERVER_LIST[i]) : Value());
    }
    SaveDataList.set(KEY_LOGIN_ACCOUNT, account);
    // Never the plain text: without a key to seal it with, no password is saved at all.
    SaveDataList.set(KEY_LOGIN_PASSWORD, password.empty() ? Value() : protectPassword(password));
    SaveDataList.set(KEY_LOGIN_CHOOSE_SERVER, chooseserver);
    SaveDataList.set(KEY_OPERATE_PLAY, Value(double(record_playTime)));

    // The text is complete before the store is touched, so a failure here leaves the old entry
    // intact.
    std::optional<std::string> text = serialize(SaveDataList);
    if (!text) {
        engine::logError(kTag, "the save cannot be written as text; the previous save stays");
        return;
    }
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(kGameSaveEntry, *text);
    if (!store->flush())
        engine::logError(kTag, "the save could not be written; it is kept in memory");
}

// Moves an existing entry to the front instead of duplicating it: {4, 9, 2} with 9 chosen becomes
// {9, 4, 2}. With 7 chosen it becomes {7, 4, 9, 2}; the list is not trimmed here, but saveToLocal
// stores only the first three.
void model_Login::RecordChooseServer() {
    const size_t look = std::min(RECOVERY_SERVER_LIST.size(), kRecentServersSaved);
    auto end = RECOVERY_SERVER_LIST.begin() + std::ptrdiff_t(look);
    auto found = std::find(RECOVERY_SERVER_LIST.begin(), end, chooseserver);
    if (found != end)
        RECOVERY_SERVER_LIST.erase(found);
    RECOVERY_SERVER_LIST.insert(RECOVERY_SERVER_LIST.begin(), chooseserver);
}

std::optional<std::pair<std::string, int>> model_Login::getChooseServerData() const {
    const ServerEntry* entry = getChooseServerDescribe();
    if (!entry) {
        engine::logError(kTag, "ChooseServerData nil");
        return std::nullopt;
    }
    return std::make_pair(entry->IP, entry->Port);
}

const ServerEntry* model_Login::getChooseServerDescribe() const {
    auto it = ServerList.find(chooseserver);
    // The pointer refers into ServerList and must not be kept across a replacement of the list,
    // such as the one in InviData.
    return it == ServerList.end() ? nullptr : &it->second;
}

const engine::Color4B* model_Login::getServerStateColour(int state) {
    // The app:: qualifier is needed: the bare name would find this member and call itself without
    // end.
    return app::getServerStateColour(state);
}

model_Login& Data_Login() {
    if (!instance())
        instance() = std::make_unique<model_Login>();
    return *instance();
}

void resetDataLogin() {
    // Destroys the object, so references obtained earlier from Data_Login are invalid afterwards;
    // the next call builds a new one, which needs InviData again to pick up the save.
    instance().reset();
}

} // namespace app
