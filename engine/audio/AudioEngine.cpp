/*
 * Routes sound calls from one shared engine object to a backend, either SDL or a silent one that
 * records them. getInstance() builds the object on first use: chooseBackend() picks the kind and
 * openBackend() falls back to silence when no device opens. For playing, the engine resolves the
 * game's name to a path and passes both on, even when the path is empty. Effect ids and the names
 * already reported missing belong to the engine and outlive a change of backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "audio";
AudioEngine* g_audio = nullptr;
AudioEngine::BackendChoice g_defaultChoice = AudioEngine::BackendChoice::Auto;
bool g_defaultChoiceSet = false;

std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Sdl and Auto take the same path here: a device that will not open gives the silent backend for
// both, so the result is never null.
std::unique_ptr<AudioBackend> openBackend(AudioEngine::BackendChoice choice) {
    if (choice == AudioEngine::BackendChoice::Silent)
        return std::make_unique<SilentAudioBackend>();
    std::string why;
    if (auto sdl = SdlMixerBackend::open(why))
        return sdl;
    logInfo(kTag, "no audio device (", why, "); sounds are silent");
    return std::make_unique<SilentAudioBackend>();
}
} // namespace

const char* audioOpName(AudioOp op) {
    switch (op) {
    case AudioOp::PlayEffect:
        return "playEffect";
    case AudioOp::StopEffect:
        return "stopEffect";
    case AudioOp::StopAllEffects:
        return "stopAllEffects";
    case AudioOp::PlayMusic:
        return "playMusic";
    case AudioOp::StopMusic:
        return "stopMusic";
    }
    return "";
}

// ---------------------------------------------------------------- silent backend

void SilentAudioBackend::playEffect(int id, const std::string& file, const std::string&, bool loop) {
    // The path is ignored, so the record reads the same whether or not the file exists on the
    // machine.
    calls_.push_back({AudioOp::PlayEffect, file, id, loop});
}
void SilentAudioBackend::stopEffect(int id) {
    calls_.push_back({AudioOp::StopEffect, {}, id, false});
}
void SilentAudioBackend::stopAllEffects() {
    calls_.push_back({AudioOp::StopAllEffects, {}, 0, false});
}
void SilentAudioBackend::playMusic(const std::string& file, const std::string&, bool loop) {
    calls_.push_back({AudioOp::PlayMusic, file, 0, loop});
    music_ = file;
    musicPlaying_ = true;
}
void SilentAudioBackend::stopMusic(bool releaseData) {
    // In a StopMusic record the `loop` field holds releaseData, so comparisons of records must
    // expect that.
    calls_.push_back({AudioOp::StopMusic, {}, 0, releaseData});
    music_.clear();
    musicPlaying_ = false;
}

// ---------------------------------------------------------------- facade

AudioEngine::BackendChoice AudioEngine::chooseBackend() {
    if (g_defaultChoiceSet)
        return g_defaultChoice;
    std::string_view wanted = env("CLIENT_AUDIO");
    if (wanted == "silent")
        return BackendChoice::Silent;
    // An explicit "sdl" is taken before the tests below, so it asks for a device even on a CI
    // machine.
    if (wanted == "sdl")
        return BackendChoice::Sdl;
    // Test runs and CI machines have no speakers worth opening, and a dummy driver means the
    // same; never make start-up depend on a device there.
    if (env("SDL_AUDIODRIVER") == "dummy" || env("CI") == "true")
        return BackendChoice::Silent;
    return BackendChoice::Auto;
}

void AudioEngine::setDefaultChoice(BackendChoice choice) {
    g_defaultChoice = choice;
    // Auto clears the flag and hands the decision back to the environment. An engine that already
    // exists keeps its backend.
    g_defaultChoiceSet = choice != BackendChoice::Auto;
}

AudioEngine* AudioEngine::getInstance() {
    if (!g_audio)
        g_audio = new AudioEngine(openBackend(chooseBackend()));
    return g_audio;
}

AudioEngine* AudioEngine::peek() {
    return g_audio;
}

void AudioEngine::destroyInstance() {
    AudioEngine* a = g_audio;
    // Cleared before the delete, so that peek() gives null while the backend shuts down. A later
    // getInstance() builds a new engine and chooses afresh.
    g_audio = nullptr;
    delete a;
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The other methods dereference backend_ without a test, so null becomes silence here.
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>();
    backend_.reset(); // the old device closes before a new one opens
    backend_ = std::move(backend);
}

SilentAudioBackend* AudioEngine::useSilentBackend() {
    auto silent = std::make_unique<SilentAudioBackend>();
    // Taken before the move empties `silent`. The engine owns the object, so the pointer lasts
    // until the next setBackend() or destroyInstance().
    SilentAudioBackend* raw = silent.get();
    setBackend(std::move(silent));
    return raw;
}

std::string AudioEngine::findSoundFile(std::string_view file) {
    if (file.empty())
        return {};
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    if (!path.empty())
        return path;
    std::string base(file);
    // At most one known extension comes off, in lower case only, and the size test keeps a bare
    // ".mp3" from becoming an empty name. "jump.mp3" is then tried as jump.ogg, jump.wav and
    // jump.mp3, while "jump.v2" keeps its ending and becomes "jump.v2.ogg".
    for (std::string_view ext : {".mp3", ".ogg", ".wav"})
        if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0) {
            base.resize(base.size() - ext.size());
            break;
        }
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        path = files->fullPathForFilename(base + ext);
        if (!path.empty())
            return path;
    }
    return {};
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = findSoundFile(file);
    // Only the warning is remembered, not the lookup. The key is the game's own spelling, so
    // "jump" and "jump.mp3" are reported separately.
    if (path.empty() && std::find(reportedMissing_.begin(), reportedMissing_.end(), file) == reportedMissing_.end()) {
        reportedMissing_.push_back(file);
        logWarn(kTag, "sound file \"", file, "\" not found along the search paths; it stays silent");
    }
    return path;
}

int AudioEngine::playEffect(const std::string& file, bool loop) {
    int id = nextId_++;
    if (nextId_ <= 0)
        nextId_ = 1;
    backend_->playEffect(id, file, resolve(file), loop);
    return id;
}

void AudioEngine::stopEffect(int id) {
    backend_->stopEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioEngine::playMusic(const std::string& file, bool loop) {
    backend_->playMusic(file, resolve(file), loop);
}
void AudioEngine::stopMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
}

} // namespace engine
