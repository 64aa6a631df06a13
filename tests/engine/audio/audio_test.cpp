/*
 * Tests the audio engine through its interchangeable backends. Most tests use the silent one,
 * which records each call so that order, arguments and ids can be compared. The others cover the
 * choice of backend from the environment and, where SDL can open its dummy driver, real playback
 * through SDL_mixer. The fixture writes one short sound into a temporary directory and puts that
 * on the search path, so names with other extensions or none have a file to be matched with.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable changes, since setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value removes the variable for the scope, which is not the same as setting it to
        // an empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty when the variable did not exist, so that the destructor removes it again instead of
    // leaving an empty one.
    std::optional<std::string> old_;
};

// A short 16-bit mono WAV of silence.
void writeWav(const std::string& path, int milliseconds) {
    // The division rounds down: 50 milliseconds give 1102 samples, or 2204 bytes at two bytes
    // each.
    const uint32_t rate = 22050, samples = rate * uint32_t(milliseconds) / 1000, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the first 8 bytes of the file, which makes it the other 36 header
    // bytes plus the samples: 2240 for 2204. Then come the length of the format block, PCM, one
    // channel and the rate, followed by bytes per second, bytes per sample and bits per sample.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate);
    u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), std::streamsize(silence.size()));
}

class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->createDirectory(tmp.path() + "/music");
        writeWav(tmp.file("music/s_button.wav"), 50);
        FileUtils::getInstance()->setSearchPaths({tmp.path()});
        // Set before getInstance() is called, so that an engine created there does not try to open
        // a sound device.
        AudioEngine::setDefaultChoice(AudioEngine::BackendChoice::Silent);
        silent = AudioEngine::getInstance()->useSilentBackend();
    }
    AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Not owned by the test. Don't use it after setBackend or destroyInstance has replaced the
    // backend.
    SilentAudioBackend* silent = nullptr;
};
} // namespace

TEST_F(AudioTest, TheSilentBackendRecordsEveryCallInOrder) {
    int a = audio()->playEffect("music/s_button.mp3");
    int b = audio()->playEffect("music/s_button", true);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    audio()->stopEffect(a);
    EXPECT_FALSE(audio()->isMusicPlaying());
    // The fixture makes no such file. The silent backend goes by the calls it gets, so the music
    // still counts as playing.
    audio()->playMusic("music/m_login.mp3");
    EXPECT_TRUE(audio()->isMusicPlaying());
    audio()->playMusic("music/m_login.mp3"); // the same music again: started again
    audio()->stopMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    audio()->playBackgroundMusic("music/m_main_1", false);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopAllEffects();

    // Names are recorded as passed, not as the file found for them. Music has id 0 and loops
    // unless told otherwise.
    EXPECT_EQ(silent->calls(), (std::vector<AudioCall>{
                                   {AudioOp::PlayEffect, "music/s_button.mp3", a, false},
                                   {AudioOp::PlayEffect, "music/s_button", b, true},
                                   {AudioOp::StopEffect, "", a, false},
                                   {AudioOp::PlayMusic, "music/m_login.mp3", 0, true},
                                   {AudioOp::PlayMusic, "music/m_login.mp3", 0, true},
                                   {AudioOp::StopMusic, "", 0, true}, // released
                                   {AudioOp::PlayMusic, "music/m_main_1", 0, false},
                                   {AudioOp::StopAllEffects, "", 0, false},
                               }));
    EXPECT_EQ(silent->currentMusic(), "music/m_main_1");
}

TEST_F(AudioTest, SoundNamesFindTheShippedFileAndAMissingOneIsLoggedOnce) {
    std::string shipped = tmp.file("music/s_button.wav");
    EXPECT_EQ(AudioEngine::findSoundFile("music/s_button.mp3"), shipped);
    EXPECT_EQ(AudioEngine::findSoundFile("music/s_button"), shipped);
    EXPECT_EQ(AudioEngine::findSoundFile("music/none.mp3"), "");

    LogCapture log;
    audio()->playEffect("music/s_button.mp3");
    EXPECT_TRUE(log.lines().empty());
    // The same name is used for two effects and one music, which must share a single log line. The
    // lookup further up must not have used it up, since the capture started later.
    int id = audio()->playEffect("music/none.mp3");
    audio()->playEffect("music/none.mp3");
    audio()->playMusic("music/none.mp3");
    EXPECT_GT(id, 0); // still an id: stopping it is harmless
    audio()->stopEffect(id);
    EXPECT_EQ(log.count("music/none.mp3"), 1u);
    // Three effects, one music and one stop: a missing file does not keep a call from the backend.
    EXPECT_EQ(silent->calls().size(), 5u);
}

TEST_F(AudioTest, TheBackendIsChosenFromTheEnvironmentAndAMissingDeviceFallsBackToSilent) {
    // SetUp made Silent the default, which would hide the rows that expect Auto.
    AudioEngine::setDefaultChoice(AudioEngine::BackendChoice::Auto);
    using Choice = AudioEngine::BackendChoice;
    struct Case {
        const char *clientAudio, *sdlDriver, *ci;
        Choice expected;
    };
    // CLIENT_AUDIO wins: "sdl" holds even with the dummy driver and CI set. Without it either of
    // those gives Silent, but CI has to say more than "false".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Choice::Auto},  {"silent", nullptr, nullptr, Choice::Silent},
        {"sdl", "dummy", "true", Choice::Sdl},      {nullptr, "dummy", nullptr, Choice::Silent},
        {nullptr, nullptr, "true", Choice::Silent}, {nullptr, "pulseaudio", "false", Choice::Auto},
    };
    for (const Case& c : cases) {
        // Nulls clear what the machine running the tests has set, such as its own CI variable.
        ScopedEnv a("CLIENT_AUDIO", c.clientAudio), b("SDL_AUDIODRIVER", c.sdlDriver), d("CI", c.ci);
        EXPECT_EQ(AudioEngine::chooseBackend(), c.expected)
            << (c.clientAudio ? c.clientAudio : "-") << " " << (c.sdlDriver ? c.sdlDriver : "-") << " "
            << (c.ci ? c.ci : "-");
    }

    // Asked for SDL with a driver that does not exist: start-up goes on, silently.
    ScopedEnv want("CLIENT_AUDIO", "sdl"), driver("SDL_AUDIODRIVER", "no_such_driver");
    // The backend is picked when the engine is created, so the old one has to go before the new
    // variables can count.
    AudioEngine::destroyInstance();
    LogCapture log(LogLevel::Info);
    EXPECT_STREQ(AudioEngine::getInstance()->getBackendName(), "silent");
    EXPECT_EQ(log.count("no audio device"), 1u);
    EXPECT_GT(AudioEngine::getInstance()->playEffect("music/s_button"), 0);
}

// The real backend on SDL's dummy driver, which plays into nothing in real time.
TEST_F(AudioTest, TheMixerBackendPlaysStopsAndReleases) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string why;
    auto mixer = SdlMixerBackend::open(why);
    // A machine without usable SDL audio skips the test, with the reason that open() put into why.
    if (!mixer)
        GTEST_SKIP() << "SDL audio with the dummy driver is not available: " << why;
    // Taken before the move, which leaves mixer empty. It is valid until the backend is replaced
    // at the end.
    SdlMixerBackend* sdl = mixer.get();
    audio()->setBackend(std::move(mixer));
    EXPECT_STREQ(audio()->getBackendName(), "sdl2_mixer");

    // Looped, because the sound lasts 50 milliseconds in real time and could end by itself before
    // the check.
    int looped = audio()->playEffect("music/s_button", true);
    EXPECT_TRUE(sdl->isEffectPlaying(looped));
    audio()->stopEffect(looped);
    EXPECT_FALSE(sdl->isEffectPlaying(looped));
    LogCapture log;
    int missing = audio()->playEffect("music/none");
    EXPECT_FALSE(sdl->isEffectPlaying(missing));
    EXPECT_EQ(log.count("music/none"), 1u);

    // Music loops by default, so the short file is still playing when it is checked.
    audio()->playMusic("music/s_button.mp3");
    EXPECT_TRUE(audio()->isMusicPlaying());
    audio()->stopMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    audio()->playMusic("music/none");
    EXPECT_FALSE(audio()->isMusicPlaying());
    audio()->useSilentBackend(); // closes the device
}
