/*
 * Checks which files the audio manager plays, using a silent backend that records calls instead of
 * making sound. An effect key is looked up in a table that gives its file and its mark, and the
 * mark decides which switches apply. AMSOUND, AMBATTLESOUND and AMMUSIC are global switches that
 * the tests set directly before playing. Music is also remembered, so that it can resume after
 * being switched off. The last test covers loading again, where switches, memory and tables start
 * afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tools/AudioManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace app;
using engine::AudioCall;
using engine::AudioOp;

namespace {
class AudioManagerTest : public testsupport::EngineTest {
protected:
    // The order matters: the search path must be in place before loadAudioManager looks for its
    // tables, and the silent backend is chosen before the audio engine is first fetched here.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("src/");
        engine::AudioEngine::setDefaultChoice(engine::AudioEngine::BackendChoice::Silent);
        backend = engine::AudioEngine::getInstance()->useSilentBackend();
        loadAudioManager();
    }
    // The files of the effects played since the last call.
    std::vector<std::string> played() {
        // Emptying the record at the end makes successive checks independent. It drops the music
        // calls as well, so a test that needs those must read backend->calls() first.
        std::vector<std::string> files;
        for (const auto& c : backend->calls())
            if (c.op == AudioOp::PlayEffect)
                files.push_back(c.file);
        backend->clear();
        return files;
    }
    engine::SilentAudioBackend* backend = nullptr;
};
using Files = std::vector<std::string>;
} // namespace

TEST_F(AudioManagerTest, TablesHoldEveryEffectAndMusic) {
    const auto& effects = AudioManager::effects();
    ASSERT_EQ(effects.size(), 84u);
    // Adds up booleans, 1 for an interface mark and 0 otherwise: 9 of the 84 effects are interface
    // sounds.
    size_t interface = 0;
    for (const auto& [key, e] : effects)
        interface += e.mark == AudioManager::MARK_INTERFACE;
    EXPECT_EQ(interface, 9u);
    EXPECT_EQ(effects.at("chongshengButton").name, "music/s_chongsheng.mp3");
    EXPECT_EQ(effects.at("sound_zj0").name, "music/zhangjiao0.mp3");
    EXPECT_EQ(effects.at("sound_hyy2").name, "music/huangyueying2.mp3");
    // count() is used because at() would throw for a key that is not in the table.
    EXPECT_EQ(effects.count("sound_hyy1"), 0u);
    EXPECT_EQ(effects.at("sound_fail").mark, AudioManager::MARK_BATTLE);
    EXPECT_EQ(AudioManager::musics().size(), 3u);
    EXPECT_EQ(AudioManager::music("main1"), "music/m_main_1.mp3");
    EXPECT_EQ(AudioManager::music("login"), "music/m_login.mp3");
    // An unknown music key gives an empty string rather than an error.
    EXPECT_EQ(AudioManager::music("battle"), "");
}

TEST_F(AudioManagerTest, EffectsFollowTheSoundAndBattleSwitches) {
    struct Case {
        const char* key;
        int sound, battle;
        Files expected;
    };
    // Battle effects need both switches at 1, interface effects just the sound switch. An unknown
    // key plays nothing and raises no error.
    const Case cases[] = {
        {"sound_gy1", 1, 0, {}},                    // battle view hidden
        {"sound_gy1", 1, 1, {"music/guanyu1.mp3"}}, // shown
        {"sound_gy1", 0, 1, {}},                    // sound off
        {"sound_gy1", 2, 1, {}},                    // only 1 is on
        {"button", 1, 0, {"music/s_button.mp3"}},   // interface effects ignore the battle switch
        {"button", 0, 0, {}},
        {"sound_zy1", 1, 1, {"music/zhouyu2.mp3"}}, // the crossed pair
        {"sound_zy2", 1, 1, {"music/zhouyu1.mp3"}},
        {"sound_nothing", 1, 1, {}}, // an event that names no effect
        {"sound_win", 1, 1, {"music/s_battle_win.mp3"}},
    };
    for (const auto& c : cases) {
        AMSOUND = c.sound;
        AMBATTLESOUND = c.battle;
        AudioManager::playSoundByKey(c.key);
        EXPECT_EQ(played(), c.expected) << c.key << " sound " << c.sound << " battle " << c.battle;
    }

    AMSOUND = 1;
    AMBATTLESOUND = 1;
    // Gender 1 and 2 have a hurt sound of their own; the other values tried, 3 and 0, play
    // nothing.
    for (auto [gender, expected] :
         {std::pair{1, Files{"music/se_hurt4.mp3"}}, {2, Files{"music/se_hurt3.mp3"}}, {3, Files{}}, {0, Files{}}}) {
        AudioManager::playBattleBehitSound(gender);
        EXPECT_EQ(played(), expected) << gender;
    }
    AMBATTLESOUND = 0;
    AudioManager::playBattleBehitSound(1);
    EXPECT_EQ(played(), Files{});

    // The battle switch is still 0 from the check above, so both button sounds must count as
    // interface effects. A played effect returns a positive id, a suppressed one -1.
    EXPECT_GT(AudioManager::playButton(), 0);
    EXPECT_GT(AudioManager::playChangeEquipButton(), 0);
    EXPECT_EQ(played(), (Files{"music/s_button.mp3", "music/s_change_equip.mp3"}));
    AMSOUND = 0;
    EXPECT_EQ(AudioManager::playSound("music/s_buy.mp3"), -1);
    EXPECT_EQ(AudioManager::playButton(), -1);
    EXPECT_EQ(played(), Files{});
}

TEST_F(AudioManagerTest, MusicRestartsIsRememberedAndWaitsWhileOff) {
    AudioManager::rePlayMusic(); // nothing remembered yet: main1, which is then remembered
    EXPECT_EQ(backend->currentMusic(), "music/m_main_1.mp3");
    EXPECT_EQ(AudioManager::rememberedMusic(), "music/m_main_1.mp3");

    // Forgets the calls made by rePlayMusic, so that the comparison below sees exactly two stop
    // and play pairs.
    backend->clear();
    AudioManager::playMusic("music/m_login.mp3");
    AudioManager::playMusic("music/m_login.mp3"); // the same music starts again from its start
    // Stopping releases the music's data (the record's flag); playing always loops.
    const std::vector<AudioCall> expected = {
        {AudioOp::StopMusic, "", 0, true},
        {AudioOp::PlayMusic, "music/m_login.mp3", 0, true},
        {AudioOp::StopMusic, "", 0, true},
        {AudioOp::PlayMusic, "music/m_login.mp3", 0, true},
    };
    EXPECT_EQ(backend->calls(), expected);

    // Music off: playMusic neither plays nor remembers; music back on plays what was remembered.
    AMMUSIC = 0;
    engine::AudioEngine::getInstance()->stopMusic(true); // the settings screen stops it
    // Cleared after the stop, so that any call recorded from here on would come from the two
    // requests made while music is off.
    backend->clear();
    AudioManager::playMusic(AudioManager::music("main1"));
    AudioManager::rePlayMusic();
    EXPECT_TRUE(backend->calls().empty());
    EXPECT_EQ(AudioManager::rememberedMusic(), "music/m_login.mp3");
    AMMUSIC = 1;
    // The login music comes back, not main1, because the request for main1 was made while music
    // was off and left the memory alone.
    AudioManager::rePlayMusic();
    EXPECT_EQ(backend->currentMusic(), "music/m_login.mp3");
}

TEST_F(AudioManagerTest, LoadingAgainGivesAFreshInstance) {
    // These values differ from those of a fresh instance, which has sound on and battle sound off,
    // so a load that does nothing can be told from a real reload. Music is switched back on
    // because playMusic remembers nothing while it is off.
    AMSOUND = 0;
    AMMUSIC = 0;
    AMBATTLESOUND = 1;
    AMMUSIC = 1;
    AudioManager::playMusic("music/m_login.mp3");
    loadAudioManager(); // loaded already: nothing changes
    EXPECT_EQ(AMSOUND, 0);
    EXPECT_EQ(AMBATTLESOUND, 1);

    // An update replaced the effect table before the second load.
    const std::string dir = tmp.file("update/");
    std::filesystem::create_directories(dir + "config");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(dir + "config/AudioManager_effects.json")
        << R"([{"key": "button", "name": "music/new_button.mp3", "mark": 1},
              {"key": "changeEquipButton", "name": "music/s_change_equip.mp3", "mark": 1}])";
    // The true puts this folder ahead of the other search paths, so its table is found before the
    // shipped one.
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    reloadAudioManager();
    EXPECT_EQ(AMSOUND, 1);
    EXPECT_EQ(AMMUSIC, 1);
    EXPECT_EQ(AMBATTLESOUND, 0); // silent until the battle view is next shown
    EXPECT_EQ(AudioManager::rememberedMusic(), "");
    // Two entries, not 84 with two changed: the updated table replaces the shipped one and is not
    // merged into it.
    EXPECT_EQ(AudioManager::effects().size(), 2u);
    AudioManager::playButton();
    EXPECT_EQ(played(), Files{"music/new_button.mp3"});

    // A damaged update: logged, and the shipped table is the one used.
    std::ofstream(dir + "config/AudioManager_effects.json") << R"([{"key": "button", "name": "x.mp3", "mark": 3}])";
    engine::LogCapture log(engine::LogLevel::Error);
    // One row with mark 3 rejects the whole updated file, and all 84 shipped effects are back. The
    // capture has to exist before this call to see the error.
    reloadAudioManager();
    EXPECT_EQ(log.count("mark is neither 1"), 1u);
    EXPECT_EQ(AudioManager::effects().size(), 84u);
}
