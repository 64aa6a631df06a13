/*
 * Plays sounds through SDL_mixer, with effects spread over a fixed number of channels and one
 * piece of music at a time. Objects come only from open(), so the methods can count on an open
 * device. Two maps tie effect ids to channels in both directions and have to change together,
 * since stopEffect() relies on them to halt the right sound. Loaded chunks are cached until the
 * destructor runs, while playMusic() loads its file anew.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kTag = "audio";
constexpr int kChannels = 16;
} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // Read before SDL_QuitSubSystem(), which could replace the message. The subsystem is
        // closed by hand because no object exists yet whose destructor would do it.
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Decoders that are missing only make those files fail to load, one log line each.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    logInfo(kTag, "audio device open (", SDL_GetCurrentAudioDriver(), ")");
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    // Sound stops before its data is freed, the data goes before the mixer closes, and the
    // subsystem goes last, in the reverse order of open().
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& file, const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        // A bad file is tried again on each play but logged once; playMusic() shares this set.
        if (failed_.insert(path).second)
            logWarn(kTag, "sound file \"", file, "\" cannot be played: ", Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

void SdlMixerBackend::playEffect(int id, const std::string& file, const std::string& path, bool loop) {
    if (path.empty())
        return;
    Mix_Chunk* chunk = chunkFor(file, path);
    if (!chunk)
        return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
        return; // every channel busy: this effect is skipped
    // The mixer hands out a free channel, so the effect last noted on it has ended. Its id is
    // dropped here, or a late stopEffect() for it would halt the new sound.
    if (auto old = effectOnChannel_.find(channel); old != effectOnChannel_.end())
        channelOfEffect_.erase(old->second);
    channelOfEffect_[id] = channel;
    effectOnChannel_[channel] = id;
}

int SdlMixerBackend::channelOf(int id) const {
    auto it = channelOfEffect_.find(id);
    return it == channelOfEffect_.end() ? -1 : it->second;
}

void SdlMixerBackend::stopEffect(int id) {
    int channel = channelOf(id);
    if (channel < 0)
        return;
    // A channel taken over by a later effect has forgotten this one, so that one plays on.
    Mix_HaltChannel(channel);
    channelOfEffect_.erase(id);
    effectOnChannel_.erase(channel);
}

bool SdlMixerBackend::isEffectPlaying(int id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelOfEffect_.clear();
    effectOnChannel_.clear();
}

void SdlMixerBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    // The old music ends even when the new file is missing or will not load.
    stopMusic(true);
    if (path.empty())
        return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        if (failed_.insert(path).second)
            logWarn(kTag, "music file \"", file, "\" cannot be played: ", Mix_GetError());
        return;
    }
    // For music the count is the number of plays, so 1 plays it once; for effects it is the number
    // of repeats, hence the 0 there.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlMixerBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        // Nulled so that neither the destructor nor the next stop frees it again.
        music_ = nullptr;
    }
}

bool SdlMixerBackend::isMusicPlaying() const {
    // Mix_PlayingMusic() stays nonzero while music is paused, hence the extra test.
    return music_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace engine
