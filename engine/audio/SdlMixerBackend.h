#pragma once
// Sound through SDL2_mixer. Opens only when the audio subsystem and a device open.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    // Null, with the reason in `why`, when there is no device.
    static std::unique_ptr<SdlMixerBackend> open(std::string& why);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl2_mixer"; }
    void playEffect(int id, const std::string& file, const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;

    bool isEffectPlaying(int id) const;

private:
    SdlMixerBackend() = default;
    int channelOf(int id) const;
    Mix_Chunk* chunkFor(const std::string& file, const std::string& path);

    std::unordered_map<std::string, Mix_Chunk*> chunks_; // by path, kept until shutdown
    std::unordered_map<int, int> channelOfEffect_;       // effect id -> channel
    std::unordered_map<int, int> effectOnChannel_;       // channel -> the effect id started last on it
    std::unordered_set<std::string> failed_;             // files that would not load, logged once
    _Mix_Music* music_ = nullptr;
};

} // namespace engine
