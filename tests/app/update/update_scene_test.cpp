// The update scene's answers: the progress view, retry and cancel, the restart prompt, the app
// package on Android, and the sprite sheets a package asks to reload.
#include "UpdateFixture.h"
#include "app/components/component_layerManager.h"
#include "app/views/UI_Manager.h"
#include "engine/core/TouchTesting.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using namespace testsupport;
using updatescenario::Package;
using updatescenario::Scenario;

namespace {

// For "0.0.7" the package holds one file, update_res/0.0.7.txt, whose text is the version itself.
// The packages keep the order of the list.
Scenario packages(std::initializer_list<const char*> versions) {
    Scenario s;
    for (const char* v : versions) {
        Package p;
        p.version = v;
        p.files = {{std::string("update_res/") + v + ".txt", v}};
        s.packages.push_back(std::move(p));
    }
    return s;
}

class UpdateSceneTest : public UpdateTest {
public:
    // Walks from the running scene to the pop-up layer and gives null when any link is missing, so
    // null means no progress view is open and tests use it for both states.
    app::UI_downProgress* progressView() {
        app::ViewBase* scene = app::APP ? app::APP->getCurScene() : nullptr;
        auto* layers = scene ? scene->getComponentAs<app::component_layerManager>("layerManager") : nullptr;
        engine::Node* popup = layers ? layers->getLayer(app::LAYER_ID_POPUP) : nullptr;
        if (!popup)
            return nullptr;
        for (const auto& child : popup->getChildren())
            if (auto* view = dynamic_cast<app::UI_downProgress*>(child.get()))
                return view;
        return nullptr;
    }
    void toDownloadPrompt() {
        boot();
        ASSERT_TRUE(pumpToRest());
        ASSERT_EQ(openMark(), "updatePromptInfo");
    }
};

} // namespace

TEST_F(UpdateSceneTest, TheDownloadPromptNamesTheSizeOfEveryPackageStillToCome) {
    build(packages({"0.0.7", "0.0.8"}));
    toDownloadPrompt();
    // The client starts at 0.0.6, so both packages are still to come and the prompt names the sum
    // of their zip sizes. formatDownloadSize is used for the expected text, so the sum is tested
    // here and not the number's form.
    const auto zip7 = fs::file_size(channel() + "0.0.7/package.zip"),
               zip8 = fs::file_size(channel() + "0.0.8/package.zip");
    const std::string size = app::formatDownloadSize(double(zip7 + zip8));
    EXPECT_EQ(prompts->openOperate()->prompt.content,
              "发现新版本，需要下载更新后才可以继续游戏。本次下载更新包大小" + size + "，建议使用WIFI网络下载!");
    EXPECT_EQ(prompts->openOperate()->prompt.buttons, (std::vector<std::string>{"确定", "取消"}));
}

TEST_F(UpdateSceneTest, CancelEndsTheAppWithoutDownloadingAnything) {
    build(packages({"0.0.7"}));
    toDownloadPrompt();
    ASSERT_TRUE(prompts->press(2));
    EXPECT_TRUE(app::applicationEndRequested());
    // A second on the clock gives a download that was wrongly started the time to reach the server
    // before the requests are counted.
    director()->advance(1.0);
    EXPECT_EQ(server->requests("/uc/0.0.7/updatelist.script"), 0u);
    EXPECT_EQ(server->requests("/uc/0.0.7/package.zip"), 0u);
    EXPECT_EQ(progressView(), nullptr);
}

TEST_F(UpdateSceneTest, AFailedDownloadClosesTheProgressAndRetryBeginsWithTheServerInfo) {
    build(packages({"0.0.7", "0.0.8", "0.0.9"}));
    // Taken before the file is removed, because the second prompt below has to name this size
    // though the package can no longer be fetched.
    const auto zip9 = fs::file_size(channel() + "0.0.9/package.zip");
    fs::remove(channel() + "0.0.9/package.zip");
    toDownloadPrompt();
    ASSERT_TRUE(prompts->press(1));
    ASSERT_NE(progressView(), nullptr);
    ASSERT_TRUE(pumpToRest());
    EXPECT_EQ(openMark(), "updateErrorInfo");
    EXPECT_EQ(prompts->openOperate()->prompt.buttons, (std::vector<std::string>{"关闭", "重试"}));
    EXPECT_EQ(progressView(), nullptr);
    // 0.0.9 is among the texts although its package is missing: the view names a package before
    // its download has succeeded.
    EXPECT_EQ(progressTexts, (std::set<std::string>{"更新包0.0.7", "更新包0.0.8", "更新包0.0.9"}));

    ASSERT_TRUE(prompts->press(2));
    // Retry opens the waiting prompt at once and runs the check again from the start, which is why
    // the server info is requested a second time.
    EXPECT_TRUE(prompts->waitOpen(app::UPDATE_WAIT_MARK));
    ASSERT_TRUE(pumpToRest());
    EXPECT_EQ(server->requests("/uc/newres.script"), 2u);
    // Two packages stayed applied: only the third is still to come.
    EXPECT_EQ(openMark(), "updatePromptInfo");
    EXPECT_EQ(app::GAME_CURRENT_VERSION_INFO_NAME(), "0.0.8");
    // The words on both sides are part of the search, so a longer number that merely contains this
    // size doesn't match.
    EXPECT_NE(prompts->openOperate()->prompt.content.find("大小" + app::formatDownloadSize(double(zip9)) + "，"),
              std::string::npos);
    ASSERT_TRUE(prompts->press(1));
    ASSERT_TRUE(pumpToRest());
    ASSERT_EQ(openMark(), "updateErrorInfo");
    ASSERT_TRUE(prompts->press(1)); // "关闭"
    EXPECT_TRUE(app::applicationEndRequested());
}

TEST_F(UpdateSceneTest, TheProgressViewFollowsTheDownloadAndTheRestartClosesIt) {
    Scenario s = packages({"0.0.7", "0.0.8"});
    s.packages[0].restartApp = 1;
    build(s);
    toDownloadPrompt();
    ASSERT_TRUE(prompts->press(1));
    app::UI_downProgress* view = progressView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->bar(), nullptr);
    ASSERT_NE(view->text(), nullptr);
    EXPECT_TRUE(view->text()->isVisible());
    // Sent by hand before any pumping, so the view is checked against known values: the text
    // first, then the percentage.
    app::dispatchGlobaleEvent("downprogress", "update_progress", app::Value::list({"更新包0.0.7", 40}));
    EXPECT_EQ(view->text()->getString(), "更新包0.0.7");
    EXPECT_FLOAT_EQ(view->bar()->getPercent(), 40);

    ASSERT_TRUE(pumpToRest());
    EXPECT_EQ(openMark(), "updaterestartgame");
    EXPECT_EQ(progressView(), nullptr);
    EXPECT_EQ(resourceVersion(), "0.0.8");
    ASSERT_TRUE(prompts->press(2));
    EXPECT_TRUE(app::applicationEndRequested());
}

TEST_F(UpdateSceneTest, ReloadedSheetsComeFromThePackage) {
    // A sheet already in use, from an earlier update.
    fs::create_directories(updateFolder() + "update_res/sheets");
    std::ofstream(updateFolder() + "update_res/sheets/common.json")
        << R"({"texture": "common.png", "frames": {"old.png": [0, 0, 8, 8]}})";
    Scenario s = packages({"0.0.7"});
    // Added to the package's own text file. The sheet keeps its path and has new.png where old.png
    // was.
    s.packages[0].files.push_back(
        {"update_res/sheets/common.json", R"({"texture": "common.png", "frames": {"new.png": [0, 0, 8, 8]}})"});
    s.packages[0].reloadRes = {{"sheets/common.plist", "sheets/common.png"}};
    build(s);
    boot();
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Loaded after boot and before the update runs, so the old frames are in the cache when the
    // package arrives. The request uses the .plist name while the file on disk is the .json.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/common.plist"));
    ASSERT_NE(frames->getSpriteFrameByName("old.png"), nullptr);
    ASSERT_TRUE(pumpToRest());
    ASSERT_TRUE(prompts->press(1));
    ASSERT_TRUE(pumpToRest());
    EXPECT_TRUE(loginAsked());
    // The frame is gone, not just joined by the new one: the sheet is replaced and not merged.
    EXPECT_EQ(frames->getSpriteFrameByName("old.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("new.png"), nullptr);
}

TEST_F(UpdateSceneTest, OffAndroidANewerAppOnlyLetsThePlayerLeave) {
    Scenario s;
    s.appVersion = "1.1";
    build(s);
    boot();
    ASSERT_TRUE(pumpToRest());
    ASSERT_EQ(openMark(), "updateApkInfo");
    EXPECT_FALSE(prompts->press(2)); // there is no second button
    ASSERT_TRUE(prompts->press(1));
    EXPECT_TRUE(app::applicationEndRequested());
}

namespace {
class UpdateAndroidTest : public UpdateSceneTest {
public:
    // The host is in place before any test calls boot, so the whole run sees Android.
    void SetUp() override {
        UpdateSceneTest::SetUp();
        host = std::make_shared<engine::RecordingHost>("android");
        // The installer call's class name begins with this value, so it has to end in a slash.
        host->setResult("getAndroidPackageName", engine::HostValue("com/tovek/game/"));
        engine::HostBridge::setBackend(host);
        Scenario s;
        s.appVersion = "1.1";
        s.apk = "an app package";
        build(s);
    }
    std::shared_ptr<engine::RecordingHost> host;
};
} // namespace

TEST_F(UpdateAndroidTest, UpdateDownloadsVerifiesAndHandsThePackageToTheInstaller) {
    boot();
    ASSERT_TRUE(pumpToRest());
    ASSERT_EQ(openMark(), "updateApkInfo");
    EXPECT_EQ(prompts->openOperate()->prompt.buttons, (std::vector<std::string>{"更新", "退出"}));
    ASSERT_TRUE(prompts->press(1));
    ASSERT_TRUE(pumpToRest());

    ASSERT_EQ(host->count("SendOperateMessage"), 1u);
    // Copied into a local, so the reference to its last entry stays valid through the checks
    // below.
    const auto calls = host->calls();
    const auto& install = calls.back();
    EXPECT_EQ(install.className, "com/tovek/game/Tovek");
    EXPECT_EQ(install.methodName, "SendOperateMessage");
    // In JNI notation one int in and nothing back, which matches the single argument 1 below.
    EXPECT_EQ(install.signature, "(I)V");
    EXPECT_EQ(install.args, (engine::HostArgs{1}));
    // No data folder on Android: the package lies at the writable folder's fixed name.
    EXPECT_EQ(readFileBytes(writable() + "tovek.apk"), "an app package");
    // The signature has served once the package is verified and is removed; the package itself
    // stays for the installer.
    EXPECT_FALSE(fs::exists(writable() + "tovek.apk.sig"));
    EXPECT_FALSE(fs::exists(writable() + "pbdata"));
    EXPECT_FALSE(fs::exists(writable() + "versioncheck"));
    // Should the player turn the installer down, the update is offered again.
    EXPECT_EQ(openMark(), "updateApkInfo");
    EXPECT_EQ(progressView(), nullptr);
}

TEST_F(UpdateAndroidTest, APackageWithABadSignatureIsNeverInstalled) {
    putSigned("tovek.apk", "another app package");
    // putSigned writes a matching signature first; it is then replaced by one made for the server
    // info, so the package arrives whole and fails in the verification alone.
    fs::copy_file(channel() + "newres.script.sig", channel() + "tovek.apk.sig", fs::copy_options::overwrite_existing);
    boot();
    ASSERT_TRUE(pumpToRest());
    ASSERT_TRUE(prompts->press(1));
    ASSERT_TRUE(pumpToRest());
    EXPECT_EQ(openMark(), "updateErrorInfo");
    EXPECT_EQ(host->count("SendOperateMessage"), 0u);
    EXPECT_FALSE(fs::exists(writable() + "tovek.apk"));
    EXPECT_FALSE(fs::exists(writable() + "tovek.apk.sig"));
}

namespace {
// The scene's prompts as the UI manager draws them.
class UpdateOnScreenTest : public UpdateSceneTest {
public:
    void SetUp() override {
        UpdateSceneTest::SetUp();
        app::setUpdatePromptFactory(nullptr); // the client's own: the UI manager's
    }
    // isShown passes over a prompt that has closed but is still a child of the layer. The scene
    // has to be running: neither it nor the layers are checked for null.
    template <typename T> T* shownOnNotice() {
        auto* layers = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
        for (const auto& child : layers->getLayer(app::LAYER_ID_NOTICE)->getChildren())
            if (auto* v = dynamic_cast<T*>(child.get()); v && v->isShown())
                return v;
        return nullptr;
    }
    // Goes through a touch at the button's centre, so the event path is tested along with the
    // answer.
    static void press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::injectTouch(engine::worldCenterOf(*button));
    }
};
} // namespace

TEST_F(UpdateOnScreenTest, TheCheckWaitsBehindItsPromptAndAFailureOffersCloseAndRetry) {
    build(Scenario{});
    // The server-info download hangs until the stall time-out, long after the prompt has opened.
    server->holdPath("/uc/newres.script");
    app::UpdateSettings settings = app::updateSettings();
    settings.stallTimeout = std::chrono::milliseconds(1500);
    app::setUpdateSettings(settings);
    boot();
    // The text shows once the prompt's opening has played.
    auto waitText = [this] {
        // Gives an empty text while the prompt or its text node isn't there yet, so the condition
        // can be polled from the first frame.
        auto* wait = shownOnNotice<app::UI_Prompt_Wait>();
        return wait && wait->nodes().PromptText ? wait->nodes().PromptText->getString() : std::string();
    };
    ASSERT_TRUE(pumpUntil([&] { return waitText() == "检查更新中请稍等"; })) << waitText();
    EXPECT_EQ(shownOnNotice<app::UI_Prompt_Wait>()->markType(), app::UPDATE_WAIT_MARK);

    ASSERT_TRUE(pumpUntil([this] { return shownOnNotice<app::UI_Prompt_Operate_1>() != nullptr; }));
    director()->advance(1.0);
    EXPECT_EQ(shownOnNotice<app::UI_Prompt_Wait>(), nullptr);
    auto* failure = shownOnNotice<app::UI_Prompt_Operate_1>();
    EXPECT_EQ(failure->TitleText()->getString(), "更新提示");
    EXPECT_EQ(failure->PromptText()->getString(), "更新失败，请检查下网络状况?");
    EXPECT_EQ(failure->Button_Ok()->getTitleText(), "关闭");
    EXPECT_EQ(failure->Button_Cancel()->getTitleText(), "重试");
    press(failure->Button_Cancel());
    // The path is still held, so the retry can't finish; the second request is the proof that it
    // began.
    ASSERT_TRUE(pumpUntil([this] { return server->requests("/uc/newres.script") == 2; }));
}

TEST_F(UpdateOnScreenTest, APromptWithOneAnswerShowsOneButton) {
    Scenario s;
    s.appVersion = "1.1";
    build(s);
    boot();
    ASSERT_TRUE(pumpUntil([this] { return shownOnNotice<app::UI_Prompt_Operate_1>() != nullptr; }));
    auto* prompt = shownOnNotice<app::UI_Prompt_Operate_1>();
    EXPECT_EQ(prompt->PromptText()->getString(), "发现新版本，请更新后进入游戏");
    EXPECT_EQ(prompt->Button_Ok()->getTitleText(), "退出");
    // The second button is hidden and not removed, so it can be fetched and asked.
    EXPECT_FALSE(prompt->Button_Cancel()->isVisible());
    press(prompt->Button_Ok());
    EXPECT_TRUE(app::applicationEndRequested());
}

TEST_F(UpdateAndroidTest, APackageWhoseSignatureIsMissingLeavesNoPackageBehind) {
    // The package itself arrives here and its signature does not. What was downloaded must be
    // removed as well, because an unverified package may not stay in the writable folder.
    fs::remove(channel() + "tovek.apk.sig");
    boot();
    ASSERT_TRUE(pumpToRest());
    ASSERT_TRUE(prompts->press(1));
    ASSERT_TRUE(pumpToRest());
    EXPECT_EQ(openMark(), "updateErrorInfo");
    EXPECT_EQ(resultSteps.back(), 4);
    EXPECT_EQ(host->count("SendOperateMessage"), 0u);
    EXPECT_FALSE(fs::exists(writable() + "tovek.apk"));
}
