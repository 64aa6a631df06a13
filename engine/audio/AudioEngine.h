#pragma once
// Sound effects and background music behind one facade, over a backend chosen at start:
// SDL2_mixer when an audio device opens, else a silent backend that plays nothing and records
// every call (tests read that record). A missing device or file never fails anything.
//
// File names go through the search paths. The game names sounds with ".mp3" or without an
// extension; the shipped files may be ".ogg" or ".wav", so a name that is not found is tried
// with those extensions in place of its own. A file that is still not found is logged once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioOp { PlayEffect, StopEffect, StopAllEffects, PlayMusic, StopMusic };
const char* audioOpName(AudioOp op);

struct AudioCall {
    AudioOp op;
    std::string file; // as the game named it; empty for calls without a file
    int id = 0;       // the effect's id, for effect calls
    bool loop = false;
    bool operator==(const AudioCall&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // `path` is the file found along the search paths, empty when there is none.
    virtual void playEffect(int id, const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    // Replaces any music that plays.
    virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual bool isMusicPlaying() const = 0;
};

// Plays nothing; records every call. Music counts as playing from playMusic to stopMusic,
// whether or not the file exists, as if a device played it.
class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void playEffect(int id, const std::string& file, const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return musicPlaying_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // The music last started, empty once stopped.
    const std::string& currentMusic() const { return music_; }

private:
    std::vector<AudioCall> calls_;
    std::string music_;
    bool musicPlaying_ = false;
};

class AudioEngine {
public:
    enum class BackendChoice { Auto, Silent, Sdl };

    // The first call picks the backend (see chooseBackend).
    static AudioEngine* getInstance();
    static AudioEngine* peek();
    static void destroyInstance();
    // What the first getInstance() uses: this when set, else the environment: CLIENT_AUDIO
    // "silent" or "sdl", then silent when SDL_AUDIODRIVER is "dummy" or CI is "true", else Auto
    // (SDL2_mixer when a device opens, silent otherwise).
    static void setDefaultChoice(BackendChoice choice);
    static BackendChoice chooseBackend();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh silent backend and returns it.
    SilentAudioBackend* useSilentBackend();
    AudioBackend* getBackend() { return backend_.get(); }
    const char* getBackendName() const { return backend_->name(); }

    // Plays an effect once (or looped) and returns its id, always above 0, also when the file is
    // missing (that effect is then silent and stopping it does nothing).
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();
    // Starts music, looped unless told otherwise, in place of any music that plays.
    void playMusic(const std::string& file, bool loop = true);
    // Stops the music, releasing its data unless told otherwise.
    void stopMusic(bool releaseData = true);
    bool isMusicPlaying() const { return backend_->isMusicPlaying(); }

    // The names of the engine the game was written for.
    void playBackgroundMusic(const std::string& file, bool loop = true) { playMusic(file, loop); }
    void stopBackgroundMusic(bool releaseData = true) { stopMusic(releaseData); }
    bool isBackgroundMusicPlaying() const { return isMusicPlaying(); }

    // The file a sound name resolves to along the search paths; empty when none exists.
    static std::string findSoundFile(std::string_view file);

private:
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    int nextId_ = 1;
    std::vector<std::string> reportedMissing_;
};

} // namespace engine
