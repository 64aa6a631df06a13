/*
 * Shows buffs on battle actors, going from a buff id to an animation key and from there to an
 * EffectConfig row and its armature. CreateBuf makes a bufControl, whose setBufData calls back
 * into this manager for the animation and the lines, and then lists the node with the actor. A
 * missing row at either step leaves the buff without animation but does not stop the node from
 * being made.
 */
#include "app/effect/bufeffect/bufManager.h"

#include "app/actors/actor_control.h"
#include "app/config/ConfigFile.h"
#include "app/effect/bufeffect/bufControl.h"
#include "app/effect/bufeffect/numericalBufEffect_add.h"
#include "app/manager/EffectConfig.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "bufManager";

using ShowTable = std::map<int64_t, BufEffectKey>;

bool addShowRow(const nlohmann::json& row, ShowTable& into, std::string& why) {
    int64_t id = 0;
    if (!configfile::getInt(row, "key", id, why))
        return false;
    auto type = row.find("effecttype");
    if (type == row.end() || !(type->is_string() || type->is_number_integer())) {
        why = "effecttype is neither a text nor a whole number";
        return false;
    }
    // The JSON type is kept in the variant, because effectRow chooses its lookup by it.
    BufEffectKey key = type->is_string() ? BufEffectKey(type->get<std::string>()) : BufEffectKey(type->get<int64_t>());
    if (!into.emplace(id, std::move(key)).second) {
        why = "repeats a buff id";
        return false;
    }
    return true;
}

const EffectConfigRow* effectRow(const BufEffectKey& key) {
    if (const auto* text = std::get_if<std::string>(&key))
        return getEffectConfigById(std::string_view(*text));
    return getEffectConfigById(std::get<int64_t>(key));
}

} // namespace

// Only the number 0 counts as no animation; the text "0" is an ordinary key.
bool isNoBufEffect(const BufEffectKey& key) {
    const auto* number = std::get_if<int64_t>(&key);
    return number && *number == 0;
}

std::shared_ptr<BuffVisuals> BuffVisuals::create() {
    auto manager = std::make_shared<BuffVisuals>();
    manager->showData_ = loadConfigTable<ShowTable>("BufShowConfig", addShowRow);
    // The manager is returned even so: analysisBufShowData then gives 0 for each id, which skips
    // the animation step.
    if (manager->showData_.empty())
        engine::logError(kTag, "no buff animations could be read: buffs show their lines only");
    return manager;
}

void BuffVisuals::CreateBuf(BattleUnit& aim, int64_t skillID) {
    // Passing the actor itself selects the actor_control overload, not this function again.
    if (auto* actor = dynamic_cast<actor_control*>(&aim)) {
        (void)CreateBuf(*actor, skillID);
        return;
    }
    if (!placeholderLogged_) {
        placeholderLogged_ = true;
        engine::logInfo(kTag, "buff ", skillID, " on a unit without a body: buffs are not shown on it");
    }
}

bufControl* BuffVisuals::CreateBuf(actor_control& aim, int64_t skillID) {
    // Looking in the actor's list first is what keeps it to one node per buff id; a second gain of
    // the same buff returns the first node.
    if (BuffNode* held = aim.IsHaveBuff(skillID)) {
        if (auto* node = dynamic_cast<bufControl*>(held)) {
            node->BuffOverlayEffect();
            return node;
        }
        engine::logWarn(kTag, "buff ", skillID, " is held by another kind of node: nothing shown");
        return nullptr;
    }
    auto node = std::make_shared<bufControl>();
    node->setBufData(*this, aim, skillID);
    // The local pointer ends with this function, so from here the actor's list keeps the node
    // alive. The caller gets a plain pointer that owns nothing and must not be kept past the
    // buff's end.
    aim.AddBuff(node);
    return node.get();
}

BufEffectKey BuffVisuals::analysisBufShowData(int64_t buffID) const {
    auto it = showData_.find(buffID);
    return it != showData_.end() ? it->second : BufEffectKey(int64_t(0));
}

TemplateArmaturePtr BuffVisuals::CreateBufEffect(actor_control& aim, const BufEffectKey& effecttype) {
    if (isNoBufEffect(effecttype))
        return nullptr;
    const EffectConfigRow* row = effectRow(effecttype);
    if (!row) {
        std::visit([](const auto& k) { engine::logWarn(kTag, "buff animation ", k, " has no EffectConfig row"); },
                   effecttype);
        return nullptr;
    }
    // Tested before the armature is made, since without a body there is nothing to attach it to.
    if (!aim.showObject)
        return nullptr;
    auto node = CreateArmature({row->armature, 0, 0, 0, false});
    aim.showObject->addShowObject(node, 2);
    node->setPosition(0, 0);
    node->playAnimationByID(row->armaturename, 1.0f, -1);
    return node;
}

std::shared_ptr<numericalBufEffect_add>
BuffVisuals::CreateNumericeBufAddEffect(actor_control& aim, const std::vector<BuffEffectDes>& info) {
    // The burst may be dropped right away, as bufControl does: its pieces have already joined the
    // battle layer.
    auto burst = std::make_shared<numericalBufEffect_add>();
    burst->setData(aim, info);
    return burst;
}

} // namespace app
