#pragma once
// The validator of the battle animation pack, on the tables as the client has loaded them: every
// hero figure's action key leads to an effect row, its resource row, a loadable armature and the
// movement, each played as the battle needs it (entrances, skills, hits and spawned files once;
// idles, halos and buffs looped; hits, dodges, deaths and revivals in the idle clip's file); the
// files the skill effects spawn carry their movements and the events they are awaited by; every
// "create_" and "sound_" event of every file walked names a row; every id the skill-effect table
// plays resolves in the pack (its clip, its spawned files with their movements and awaited events,
// the events awaited on every figure's clip of its slot, its EffectResConfig row listing exactly
// the files it spawns); the battlefield layouts hold
// their named children and their timelines end in "Finish"; the fonts, frames and the particle
// are there. Each problem is one line naming where it is.
#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> validateBattlePack();

} // namespace testsupport
