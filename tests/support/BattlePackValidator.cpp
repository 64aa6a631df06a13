/*
 * Walks the battle's tables and resources and gathers a line of text for each problem instead of
 * stopping at the first one. One Validator lives through a whole run; its lookups build on each
 * other, from effect row to movement to armature to resource row, and each reports its own failure
 * and hands back null so that the caller can skip what depends on it. Loading an armature also
 * walks its events, which can lead to further effects and so to further armatures. The sections go
 * from figures, halos and buffs to spawned files, casting rows and the skill-effect table, then to
 * layouts, fonts, frames and the particle.
 */
#include "support/BattlePackValidator.h"

#include <set>
#include <sstream>

#include "app/config/ResFrameConfig.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/templeate/template_armature.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/EffectResConfig.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/heroConfig.h"
#include "app/tools/AudioManager.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "tools/battlepack/BattlePack.h"

namespace testsupport {

namespace {

// How the battle plays a movement, to be compared with the loop flag stored in the movement
// itself.
enum class Play { Once, Looped };

// Holds the state of one run: the problems found, the files already looked at, and the armature
// data that the returned raw pointers point into. Those pointers are good only as long as the
// Validator lives.
class Validator {
public:
    // Streams its arguments one after the other into a single line, so text and numbers mix
    // freely: "buff ", 12 and ": no effect row" give "buff 12: no effect row".
    template <typename... Args> void problem(const Args&... args) {
        std::ostringstream s;
        (s << ... << args);
        problems.push_back(s.str());
    }

    // The armature of an animation file, loaded through its resource row; nullptr (reported) when
    // any step fails.
    const engine::ArmatureData* armature(const std::string& where, const std::string& file) {
        // The resource row is needed first: it names the textures and sheets to check and the
        // armature to ask for once the file is loaded.
        const app::ResRecord* row = app::findArmatureResRow(file);
        if (!row) {
            problem(where, ": ", file, " has no resource row");
            return nullptr;
        }
        // Its textures and their sheets, as the battle preloader loads them.
        if (texturesChecked.insert(file).second) {
            // A missing texture or sheet is reported but does not end the check, so the armature
            // and its events are still looked at. As the file is remembered, these lines come
            // once, under the first place that used it.
            for (const std::string& texture : row->textures())
                if (engine::FileUtils::getInstance()->fullPathForFilename(texture).empty())
                    problem(where, ": ", file, " names the texture ", texture, ", which is missing");
            for (const std::string& sheet : row->sheets())
                if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet))
                    problem(where, ": ", file, " names the sheet ", sheet, ", which does not load");
        }
        auto* files = engine::ArmatureDataManager::getInstance();
        if (!files->addArmatureFileInfo(file)) {
            problem(where, ": ", file, " cannot be loaded");
            return nullptr;
        }
        // A file can load and still lack the armature its row names, so this is a separate step
        // with its own message.
        auto data = files->getArmatureData(row->animation_name);
        if (!data) {
            problem(where, ": ", file, " has no armature \"", row->animation_name, "\"");
            return nullptr;
        }
        // Kept before the walk and before the raw pointer goes out, so that the data outlives this
        // call and any nested loads. Growing the vector moves only the shared pointers, not the
        // data they point to.
        kept.push_back(data);
        walk(file, *data);
        return data.get();
    }

    // Finds a movement in a file and checks that it loops or not as asked. Null means the reason
    // has already been reported, so callers need not report it again.
    const engine::MovementData* movement(const std::string& where, const std::string& file, const std::string& name,
                                         Play play) {
        const engine::ArmatureData* data = armature(where, file);
        if (!data)
            return nullptr;
        const engine::MovementData* m = data->findMovement(name);
        if (!m) {
            problem(where, ": ", file, " has no movement \"", name, "\"");
            return nullptr;
        }
        // A wrong loop flag does not make the result null: the caller can still check the
        // movement's events. Asking for Looped on a movement that does not loop reads "plays once;
        // it must loop".
        if (m->loop != (play == Play::Looped))
            problem(where, ": ", file, " movement \"", name, "\" ", m->loop ? "loops" : "plays once",
                    play == Play::Looped ? "; it must loop" : "; it must play once");
        return m;
    }

    // Checks the row's own movement, then loads each further file in its res list without asking
    // for any movement there. A null row is passed over in silence because the callers report it
    // under their own wording.
    void effectRow(const std::string& where, const app::EffectConfigRow* row, Play play) {
        if (!row)
            return;
        movement(where, row->armature, row->armaturename, play);
        for (const std::string& file : row->res)
            armature(where + " res", file);
    }

private:
    // Every "create_" and "sound_" event of a file, once per file.
    void walk(const std::string& file, const engine::ArmatureData& data) {
        // The file is marked before its events are followed. Effects that create each other,
        // directly or in a circle, therefore end here instead of recursing without end.
        if (!walked.insert(engine::ArmatureDataManager::fileKey(file)).second)
            return;
        for (const engine::MovementData& m : data.movements)
            for (const engine::FrameEventData& e : m.events) {
                // A sound event is looked up by its whole name, a create event only by the info
                // part split from it.
                const auto [type, info] = app::analysisEventType(e.name);
                const std::string where = file + " " + m.name + " frame " + std::to_string(e.frame);
                if (type == "sound" && !app::AudioManager::effects().count(e.name))
                    problem(where, ": ", e.name, " names no sound row");
                if (type == "create") {
                    const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(info));
                    // Following the created effect goes through movement and armature back into
                    // walk, so chains of effects are covered to their end.
                    if (!row)
                        problem(where, ": ", e.name, " names no effect row");
                    else
                        movement(where + " " + e.name, row->armature, row->armaturename, Play::Once);
                }
            }
    }

    // walked holds file keys, while texturesChecked holds file names as the callers give them.
    std::set<std::string> walked, texturesChecked;
    std::vector<std::shared_ptr<const engine::ArmatureData>> kept;

public:
    // In the order found; validateBattlePack returns them as they stand.
    std::vector<std::string> problems;
};

} // namespace

// Runs every section whatever the earlier ones found. An empty result means no check had anything
// to report.
std::vector<std::string> validateBattlePack() {
    Validator v;
    app::loadResFrameConfig();

    // The figures.
    for (const auto& [id, h] : app::heroConfig())
        if (!app::getFrameShowData(h.bigID))
            v.problem("hero ", id, ": figure ", h.bigID, " has no row");
    // Goes over every figure in the table, including those that no hero uses.
    for (const auto& [id, figure] : app::ResFrameIcon()) {
        const app::FrameActionList& list = figure.actionlist;
        struct Action {
            const char* kind;
            const std::string* key;
            Play play;
            bool onIdle; // played on the idle clip
        };
        // May be null. The same-file check below is then skipped, and the missing row is reported
        // once, when the loop comes to the idle action itself.
        const app::EffectConfigRow* idle = app::getEffectConfigById(std::string_view(list.idle));
        for (const Action& a :
             {Action{"entrance", &list.entrance, Play::Once, false}, Action{"idle", &list.idle, Play::Looped, false},
              Action{"shanbi", &list.shanbi, Play::Once, true}, Action{"behit", &list.behit, Play::Once, true},
              Action{"skill_1", &list.skill_1, Play::Once, false}, Action{"skill_2", &list.skill_2, Play::Once, false},
              Action{"die", &list.die, Play::Once, true}, Action{"revive", &list.revive, Play::Once, true}}) {
            // Only the revive key may be left empty; any other empty key goes on to the lookup and
            // is reported if it leads to no row.
            if (a.key->empty() && std::string(a.kind) == "revive")
                continue;
            const std::string where = "figure " + std::to_string(id) + " " + a.kind + " \"" + *a.key + "\"";
            const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(*a.key));
            if (!row) {
                v.problem(where, ": no effect row");
                continue;
            }
            v.effectRow(where, row, a.play);
            // Compares file keys, not the paths as written, and adds to the checks above: the clip
            // may load and play correctly and still be in the wrong file.
            if (a.onIdle && idle &&
                engine::ArmatureDataManager::fileKey(row->armature) !=
                    engine::ArmatureDataManager::fileKey(idle->armature))
                v.problem(where, ": ", row->armature, " is not the idle clip's file ", idle->armature);
        }
    }

    // Halos and buff animations.
    std::set<int64_t> stars;
    for (const auto& [id, h] : app::heroConfig())
        stars.insert(h.star);
    // The set holds each star value once, however many heroes share it, so a missing halo gives
    // one line. A star of 3 asks for the key "guanghuang_3".
    for (int64_t star : stars) {
        const std::string key = "guanghuang_" + std::to_string(star);
        const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(key));
        if (!row)
            v.problem("halo \"", key, "\": no effect row");
        v.effectRow("halo \"" + key + "\"", row, Play::Looped);
    }
    for (int64_t buff : {2, 3, 4, 5, 6, 10, 11, 12}) {
        const app::EffectConfigRow* row = app::getEffectConfigById(buff);
        if (!row)
            v.problem("buff ", buff, ": no effect row");
        v.effectRow("buff " + std::to_string(buff), row, Play::Looped);
    }
    // These two are looked up by text key, unlike the numeric ids above.
    for (const char* buff : {"20001", "20002"}) {
        const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(buff));
        if (!row)
            v.problem("buff \"", buff, "\": no effect row");
        v.effectRow(std::string("buff \"") + buff + "\"", row, Play::Looped);
    }

    // The files the skill effects spawn.
    for (const battlepack::SpawnedFile& s : battlepack::spawnedFiles()) {
        // The file's path is itself the key of its effect row.
        const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(s.file));
        if (!row)
            v.problem("spawned: ", s.file, " has no effect row under its path");
        v.effectRow("spawned \"" + s.file + "\"", row, Play::Once);
        for (const std::string& name : s.movements) {
            // The movements listed for the file are checked by name, besides the one its effect
            // row names.
            const engine::MovementData* m = v.movement("spawned", s.file, name, Play::Once);
            if (!m)
                continue;
            auto has = [&](const std::string& event) {
                for (const engine::FrameEventData& e : m->events)
                    if (e.name == event)
                        return true;
                return false;
            };
            // A copy, since the hurt event is added for files that deal a hit. Names must match in
            // full: an event that merely starts with "hurt_" does not count.
            std::vector<std::string> awaited = s.events;
            if (s.hurt)
                awaited.push_back("hurt_");
            for (const std::string& event : awaited)
                if (!has(event))
                    v.problem("spawned: ", s.file, " movement \"", name, "\" lacks the event ", event);
        }
    }

    // The casting resources of every effect of the registry: the caster's skill clip and the
    // files the effect spawns, each a row of the effect table whose movement plays once.
    for (int id : app::loadSkillEffectRegistry()) {
        const std::string where = "casting effect " + std::to_string(id);
        const app::EffectResRow* res = app::getEffectResConfig(id);
        if (!res) {
            v.problem(where, ": no EffectResConfig row");
            continue;
        }
        // An empty action is accepted here; whether the effect should have one is decided by its
        // slot in the table check further down.
        if (!res->action.empty() && res->action != "skill_1" && res->action != "skill_2")
            v.problem(where, ": action \"", res->action, "\" is not a skill clip");
        for (const std::string& key : res->other) {
            const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(key));
            if (!row)
                v.problem(where, ": \"", key, "\" names no effect row");
            v.effectRow(where + " \"" + key + "\"", row, Play::Once);
        }
    }

    // The skill-effect table: its ids are the registry's; every id that plays names the clip its
    // EffectResConfig row names and exactly the files that row lists; every spawned file has the
    // movement played and the events awaited on it; every figure's clip of that slot carries the
    // events awaited on the caster.
    const app::SkillEffectTableData& table = app::skillEffectTable();
    std::set<int> tableIds;
    for (const auto& [id, row] : table.rows)
        tableIds.insert(int(id));
    // Set equality works both ways: an id missing from the table and an id unknown to the registry
    // both give this one line.
    if (tableIds != app::loadSkillEffectRegistry())
        v.problem("SkillEffectTable: its ids differ from SkillEffectRegistry's");
    for (const auto& [id, row] : table.rows) {
        const std::string where = "skill effect " + std::to_string(id);
        if (table.refused.count(id))
            v.problem(where, ": refused (", table.refused.at(id), ")");
        const app::SkillEffectParam* param = table.paramOf(id);
        // An id without parameters has no needs to compare, so nothing more is checked for it.
        if (!param)
            continue;
        const app::SkillEffectNeeds needs = param->needs();
        const app::EffectResRow* res = app::getEffectResConfig(id);
        if (!res) {
            v.problem(where, ": no EffectResConfig row");
            continue;
        }
        // Slot 2 gives "skill_2". Slot 0 stands for no caster clip and gives an empty name, so the
        // row's action must then be empty too.
        const std::string clip = needs.slot ? "skill_" + std::to_string(needs.slot) : std::string();
        if (res->action != clip)
            v.problem(where, ": casts \"", clip, "\" but its EffectResConfig row names \"", res->action, "\"");
        // As sets, the two lists compare without regard to order or repeats.
        std::set<std::string> spawned, listed(res->other.begin(), res->other.end());
        for (const app::SkillEffectNeeds::File& f : needs.spawned) {
            spawned.insert(f.file);
            const engine::MovementData* m = v.movement(where, f.file, f.movement, Play::Once);
            for (const std::string& event : f.events) {
                bool found = false;
                // With no movement the loop runs over an empty vector, and the test after it stays
                // silent because the missing movement has already been reported.
                for (const engine::FrameEventData& e : m ? m->events : std::vector<engine::FrameEventData>{})
                    found = found || e.name == event;
                if (m && !found)
                    v.problem(where, ": ", f.file, " movement \"", f.movement, "\" lacks the event ", event);
            }
        }
        if (spawned != listed)
            v.problem(where, ": its EffectResConfig row does not list exactly the files it spawns");
        // Without a slot there is no figure clip to search for caster events.
        if (!needs.slot)
            continue;
        for (const auto& [figureId, figure] : app::ResFrameIcon()) {
            const std::string& key = needs.slot == 1 ? figure.actionlist.skill_1 : figure.actionlist.skill_2;
            const app::EffectConfigRow* row = app::getEffectConfigById(std::string_view(key));
            // A key without a row is left out quietly, having been reported in the figures
            // section. A row whose movement fails is reported again under this effect and figure.
            const engine::MovementData* m = row ? v.movement(where + " figure " + std::to_string(figureId),
                                                             row->armature, row->armaturename, Play::Once)
                                                : nullptr;
            if (!m)
                continue;
            for (const std::string& event : needs.casterEvents) {
                bool found = false;
                for (const engine::FrameEventData& e : m->events)
                    found = found || e.name == event;
                if (!found)
                    v.problem(where, ": figure ", figureId, " ", clip, " lacks the event ", event);
            }
        }
    }

    // Layouts.
    struct LayoutNeeds {
        // A layout file, the children it must hold, and whether its timeline has to end in the
        // "Finish" event.
        const char* file;
        std::vector<const char*> children;
        bool finish;
    };
    for (const LayoutNeeds& l :
         {LayoutNeeds{"ui_instance/battlefield/role_hp", {"hp"}, false},
          LayoutNeeds{"ui_instance/battlefield/skillprompt", {"actionnode", "skillname"}, true},
          LayoutNeeds{"ui_instance/battlefield/role_name", {"rolename"}, false},
          LayoutNeeds{"ui_instance/battlefield/hurtprompt", {"shownode", "hurtvaluse", "hurttype"}, true},
          LayoutNeeds{"ui_instance/battlefield/bufaddeffect", {"actionnode", "actionnode/des"}, true}}) {
        engine::LayoutFile layout = engine::LayoutLoader::getInstance()->load(l.file);
        if (!layout.root) {
            v.problem(l.file, ": cannot be loaded");
            continue;
        }
        for (const std::string child : l.children) {
            // "a/b": the child b inside the child a.
            const size_t slash = child.find('/');
            // For "actionnode/des" the slash is at 10: the search first moves to "actionnode",
            // then looks for "des", the text from 11 on. A name without a slash is searched once
            // from the root. If the parent is missing, found stays null and the whole path is
            // reported.
            const engine::Node* found = layout.root.get();
            if (slash != std::string::npos)
                found = found->findByName(child.substr(0, slash));
            if (found)
                found = found->findByName(child.substr(slash == std::string::npos ? 0 : slash + 1));
            if (!found)
                v.problem(l.file, ": no child \"", child, "\"");
        }
        if (!l.finish)
            continue;
        // Both the text and the frame must match: a "Finish" before the timeline's last frame does
        // not count.
        bool finish = false;
        for (const engine::FrameEvent& e : layout.timeline->getEvents())
            finish = finish || (e.text == "Finish" && e.frame == layout.timeline->getDuration());
        if (!finish)
            v.problem(l.file, ": its timeline does not end in \"Finish\"");
    }

    // Fonts, frames, particle.
    auto* files = engine::FileUtils::getInstance();
    // Each font image is a single row of twelve cells, 64 pixels high, so its width follows from
    // the cell: 12 x 41 = 492 or 12 x 33 = 396.
    struct FontNeeds {
        const char* file;
        int cellWidth;
    };
    for (const FontNeeds& f : {FontNeeds{"font/number_red.png", 41}, FontNeeds{"font/number_blue.png", 33},
                               FontNeeds{"font/number_critical.png", 41}}) {
        auto texture = engine::TextureCache::getInstance()->addImage(f.file);
        // A placeholder counts as missing, and its size is not measured.
        if (!texture || texture->isPlaceholder())
            v.problem(f.file, ": missing");
        else if (texture->getPixelsWide() != 12 * f.cellWidth || texture->getPixelsHigh() != 64)
            v.problem(f.file, ": not twelve cells of ", f.cellWidth, " x 64");
    }
    // The sheet has to be in the cache before its frames can be found by name. Its result is not
    // looked at here; the frame lookups below tell whether the frames are there.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_image/battle/battle_ui.plist");
    for (const char* frame :
         {"ui_image/battle/battle_ui/hurtprompt_0.png", "ui_image/battle/battle_ui/hurtprompt_1.png"})
        if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
            v.problem(frame, ": no such sprite frame");
    // Only the presence of the particle file is checked, not its content.
    if (files->fullPathForFilename("particle/effect_shake.json").empty())
        v.problem("particle/effect_shake: missing");
    return v.problems;
}

} // namespace testsupport
