#pragma once
// The client's one audio service: sound effects by file or by key, looping background music, and
// the user's switches. The effect and music tables are data files under src/config/
// (AudioManager_effects.json, AudioManager_musics.json; see app/config/ConfigFile.h).
//
// Switches are plain module-level values; only 1 counts as on:
//   AMSOUND        the user's sound switch (saved by the login data)
//   AMMUSIC        the user's music switch (saved by the login data)
//   AMBATTLESOUND  battle effects (mark 2) are audible only while 1: the battle view sets it while
//                  it is shown; never saved
#include <map>
#include <string>
#include <string_view>

namespace app {

extern int AMSOUND;
extern int AMMUSIC;
extern int AMBATTLESOUND;

namespace AudioManager {

inline constexpr int MARK_INTERFACE = 1;
inline constexpr int MARK_BATTLE = 2;

struct Effect {
    std::string name; // the sound file
    int mark = MARK_INTERFACE;
    std::string describe;
};

// Effect key -> effect; music key ("main", "main1", "login") -> file.
const std::map<std::string, Effect, std::less<>>& effects();
const std::map<std::string, std::string, std::less<>>& musics();
// The music file of a key, empty for a key without one.
std::string music(std::string_view key);

// One effect, not looping: the audio engine's id, or -1 (and nothing plays) while sound is off.
int playSound(const std::string& file);
int playButton();
int playChangeEquipButton();
// The effect of `key`; silent for a key without a row, and for a battle effect while the battle
// switch is off.
void playSoundByKey(std::string_view key);
// The hit sound by the hit hero's gender value: 1 "sound_hurt4", 2 "sound_hurt3", others none.
void playBattleBehitSound(int gender);
void stopSound(int effectId);

// Starts `file` looping in place of the music that plays, and remembers it. Does nothing at all
// while music is off.
void playMusic(const std::string& file);
// Plays the remembered music again from its start (main1 when none is remembered yet); nothing
// while music is off.
void rePlayMusic();
// The music playMusic last started; empty at first.
const std::string& rememberedMusic();

} // namespace AudioManager

// Loads the module: default switches, both tables read, nothing remembered. Once; a second call
// does nothing.
void loadAudioManager();
// Loads the module again, as the loading stage after the update does: a fresh instance with the
// default switches and the tables read anew (an update may have replaced them).
void reloadAudioManager();
// Forgets the module (tests); the next use loads it.
void resetAudioManager();

} // namespace app
