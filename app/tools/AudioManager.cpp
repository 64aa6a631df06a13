/*
 * Resolves sound and music keys to files through two tables that load on first use, and passes the
 * files to the audio engine. Effects end in playSound(), where the sound switch is tested; music
 * goes through playMusic(), which also remembers the file for rePlayMusic(). Loading, reloading
 * and resetting put the switches back to their defaults, so a user's saved settings have to be
 * applied afterwards.
 */
#include "app/tools/AudioManager.h"

#include <optional>

#include "app/config/ConfigFile.h"
#include "engine/audio/AudioEngine.h"

namespace app {

int AMSOUND = 1;
int AMMUSIC = 1;
int AMBATTLESOUND = 0;

namespace {

using EffectTable = std::map<std::string, AudioManager::Effect, std::less<>>;
using MusicTable = std::map<std::string, std::string, std::less<>>;

// A reset destroys this, and with it whatever effects(), musics() and rememberedMusic() returned
// by reference; a reload replaces the table entries, so do not keep iterators across either.
struct Instance {
    EffectTable effects;
    MusicTable musics;
    std::string remembered;
};

std::optional<Instance>& instance() {
    static std::optional<Instance> i;
    return i;
}

bool addEffect(const nlohmann::json& row, EffectTable& into, std::string& why) {
    std::string key;
    AudioManager::Effect e;
    if (!configfile::getText(row, "key", key, why) || !configfile::getText(row, "name", e.name, why) ||
        !configfile::getInt(row, "mark", e.mark, why) || !configfile::getText(row, "describe", e.describe, why, true))
        return false;
    if (e.mark != AudioManager::MARK_INTERFACE && e.mark != AudioManager::MARK_BATTLE) {
        why = "mark is neither 1 (interface) nor 2 (battle)";
        return false;
    }
    // emplace() does not overwrite, so a second row with the same key is refused instead of
    // silently replacing the first.
    if (!into.emplace(std::move(key), std::move(e)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

bool addMusic(const nlohmann::json& row, MusicTable& into, std::string& why) {
    std::string key, file;
    if (!configfile::getText(row, "key", key, why) || !configfile::getText(row, "file", file, why))
        return false;
    if (!into.emplace(std::move(key), std::move(file)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

// Rows that the calls themselves use.
template <typename Table> ConfigTableCheck<Table> requireKeys(std::initializer_list<const char*> keys) {
    // Copied into strings that the returned check owns, because the array behind an
    // initializer_list does not outlive the call.
    std::vector<std::string> needed(keys.begin(), keys.end());
    return [needed](const Table& table, std::string& why) {
        for (const auto& key : needed) {
            if (!table.count(key)) {
                why = "has no row " + key;
                return false;
            }
        }
        return true;
    };
}

Instance& loaded() {
    loadAudioManager();
    return *instance();
}

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

} // namespace

void reloadAudioManager() {
    AMSOUND = 1;
    AMMUSIC = 1;
    AMBATTLESOUND = 0;
    // Filled completely before it replaces the instance, so if a table load throws, the old tables
    // stay in use.
    Instance fresh;
    // The required keys are those named in code: the two button calls here and the fallback of
    // rePlayMusic() below. Keep them in step with those calls.
    fresh.effects = loadConfigTable<EffectTable>("AudioManager_effects", addEffect,
                                                 requireKeys<EffectTable>({"button", "changeEquipButton"}));
    fresh.musics = loadConfigTable<MusicTable>("AudioManager_musics", addMusic, requireKeys<MusicTable>({"main1"}));
    instance() = std::move(fresh);
}

void loadAudioManager() {
    if (!instance())
        reloadAudioManager();
}

void resetAudioManager() {
    instance().reset();
    AMSOUND = 1;
    AMMUSIC = 1;
    AMBATTLESOUND = 0;
}

namespace AudioManager {

const std::map<std::string, Effect, std::less<>>& effects() {
    return loaded().effects;
}
const std::map<std::string, std::string, std::less<>>& musics() {
    return loaded().musics;
}

std::string music(std::string_view key) {
    const auto& t = musics();
    auto it = t.find(key);
    return it != t.end() ? it->second : std::string();
}

int playSound(const std::string& file) {
    if (AMSOUND != 1)
        return -1;
    return audio()->playEffect(file, false);
}

namespace {
// Unlike playSoundByKey(), this ignores the mark and returns the engine's id.
int playEffectFile(std::string_view key) {
    const auto& t = effects();
    auto it = t.find(key);
    return playSound(it != t.end() ? it->second.name : std::string());
}
} // namespace

int playButton() {
    return playEffectFile("button");
}
int playChangeEquipButton() {
    return playEffectFile("changeEquipButton");
}

void playSoundByKey(std::string_view key) {
    const auto& t = effects();
    auto it = t.find(key);
    if (it == t.end())
        return;
    // A battle effect needs both switches: with AMSOUND 1 and AMBATTLESOUND 0 it stays silent,
    // while an interface effect plays.
    if (it->second.mark == MARK_BATTLE && AMBATTLESOUND != 1)
        return;
    playSound(it->second.name);
}

void playBattleBehitSound(int gender) {
    if (gender == 1)
        playSoundByKey("sound_hurt4");
    if (gender == 2)
        playSoundByKey("sound_hurt3");
}

void stopSound(int effectId) {
    audio()->stopEffect(effectId);
}

void playMusic(const std::string& file) {
    // Returns before the file is remembered. If "a" was started and "b" is requested while music
    // is off, a later rePlayMusic() plays "a".
    if (AMMUSIC != 1)
        return;
    Instance& self = loaded();
    if (audio()->isMusicPlaying())
        audio()->stopMusic(true);
    self.remembered = file;
    audio()->playMusic(file, true);
}

void rePlayMusic() {
    if (AMMUSIC != 1)
        return;
    Instance& self = loaded();
    if (self.remembered.empty()) {
        // Going through playMusic() also remembers the file, so the next replay takes the path
        // below.
        playMusic(music("main1"));
        return;
    }
    if (audio()->isMusicPlaying())
        audio()->stopMusic(true);
    audio()->playMusic(self.remembered, true);
}

const std::string& rememberedMusic() {
    return loaded().remembered;
}

} // namespace AudioManager

} // namespace app
