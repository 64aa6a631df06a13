/*
 * Queues hurt records per target and turns them into floating prompts at a limited rate.
 * AddPromptObject files a record, CreateLogic takes the due ones on its tick and hands them to the
 * effect manager, and HurtPrompt_view loads the layout, triggers the target's reaction and plays
 * the animation that ends in its removal. The number's text and its font image are chosen
 * separately but have to agree on the sign characters.
 */
#include "app/effect/hurtprompt/hurtPromptManager.h"

#include <cstdlib>

#include "app/actors/BattleUnit.h"
#include "app/manager/EffectManager.h"
#include "app/models/Data_Battle.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "hurtPromptManager";
} // namespace

HurtFont hurtFontFor(int hurtType, int64_t valuse) {
    if (hurtType == 1)
        return valuse <= 0 ? HurtFont{"font/number_red.png", 41, 64} : HurtFont{"font/number_blue.png", 33, 64};
    if (hurtType == 2)
        return {"font/number_critical.png", 41, 64};
    return {};
}

// The sign characters select glyphs of the number font: -250 becomes "/250" and 40 becomes ".40".
// Negating as unsigned keeps the lowest int64_t value from overflowing.
std::string hurtNumberText(int64_t valuse) {
    const uint64_t magnitude = valuse < 0 ? uint64_t(0) - uint64_t(valuse) : uint64_t(valuse);
    return (valuse <= 0 ? "/" : ".") + std::to_string(magnitude);
}

// ---------------------------------------------------------------- the manager

std::shared_ptr<hurtPromptManager> hurtPromptManager::create() {
    auto manager = std::make_shared<hurtPromptManager>();
    manager->setName("hurtPromptManager");
    setHurtPromptManager(manager);
    return manager;
}

void hurtPromptManager::onEnter() {
    engine::Node::onEnter();
    // Scheduled again on every entry: a cleanup on leaving a tree drops the update.
    unschedule(update_);
    // The old handle is dropped first, so that a second entry does not leave CreateLogic running
    // twice per frame.
    update_ = scheduleUpdate([this](float dt) { CreateLogic(dt); }, 0);
}

void hurtPromptManager::AddPromptObject(const HurtPrompt& prompt) {
    // Only type 1 drops a zero; a critical hit or a miss with value 0 still gets its prompt.
    if (prompt.hurtType == 1 && prompt.valuse == 0)
        return;
    if (!prompt.aim) {
        engine::logWarn(kTag, "a prompt without target is dropped");
        return;
    }
    if (!getParent())
        addBattleLogicObject(std::static_pointer_cast<hurtPromptManager>(shared_from_this()));
    // Keys rise from 1 and are not reused within a queue: three records take 1, 2 and 3 and leave
    // count at 4, while createMark follows behind as the next key to play. When the two are equal
    // the queue is empty.
    Queue& q = ObjectPool[prompt.aim->getId()];
    q.promptData[q.count] = prompt;
    ++q.count;
}

void hurtPromptManager::CreateLogic(float dt) {
    interval_Time += dt;
    if (interval_Time < CONSET_CONFIG_INTERVAL_TIME)
        return;
    // Time beyond the interval is discarded, so a frame of 0.25 s starts one prompt per target and
    // not two.
    interval_Time = 0;
    // A prompt's start may add records or clear the pool: walk a copy of the due records.
    std::vector<HurtPrompt> due;
    for (auto& [id, q] : ObjectPool) {
        auto it = q.promptData.find(q.createMark);
        if (it == q.promptData.end())
            continue;
        due.push_back(it->second);
        q.promptData.erase(it);
        ++q.createMark;
    }
    for (const HurtPrompt& p : due)
        EffectManager().CreateHPHurtPrompt(p);
}

// ---------------------------------------------------------------- one prompt

HurtPrompt_view::HurtPrompt_view() {
    for (int i = 0; i < 3; ++i) {
        auto layer = engine::Node::create();
        layer->setName("layer_" + std::to_string(i));
        addChild(layer, i);
        if (i == 0)
            layer0_ = layer.get();
    }
}

void HurtPrompt_view::createHurtHPShow(const HurtPrompt& record) {
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(kLayout);
    // An empty node stands in for a layout that failed to load, so the later calls on layout_ need
    // no null check.
    layout_ = file.root ? file.root : engine::Node::create();
    timeline_ = file.timeline;
    layout_->setPosition(engine::Vec2{0, 80});
    layer0_->addChild(layout_);
    engine::Node* shownode = layout_->findByName("shownode");
    engine::Node* holder = shownode ? shownode->findByName("hurtvaluse") : nullptr;
    hurttype_ = shownode ? shownode->findByNameAs<engine::ui::ImageView>("hurttype") : nullptr;

    BattleUnit* aim = record.aim;
    // The hit reaction needs a known attacker from the other camp, so healing within a camp does
    // not set it off. It fires here at once, even when offsettime delays the picture.
    if (aim && record.release && aim->getCamp() != record.release->getCamp() && record.hurtType != 3 &&
        aim->takesReaction())
        aim->doEvent("event_behit");

    const HurtFont font = hurtFontFor(record.hurtType, record.valuse);
    if (!font.image.empty() && holder) {
        // The atlas starts at ".", which ASCII follows with "/" and then the digits, so the two
        // sign characters are its first two glyphs.
        auto atlas =
            engine::ui::TextAtlas::create(hurtNumberText(record.valuse), font.image, font.width, font.height, ".");
        number_ = atlas.get();
        holder->addChild(atlas);
    }
    if (hurttype_) {
        if (record.hurtType == 2 || record.hurtType == 3) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
            hurttype_->loadTexture(record.hurtType == 2 ? kCriticalFrame : kMissFrame, engine::TextureResType::PLIST);
            if (record.hurtType == 3)
                hurttype_->setPosition(engine::Vec2{0, -30});
            hurttype_->setVisible(true);
        } else {
            hurttype_->setVisible(false);
        }
    }
    // Unlike the hit, the dodge asks for neither an attacker nor a different camp.
    if (record.hurtType == 3 && aim && aim->takesReaction())
        aim->doEvent("event_shanbi");

    if (aim) {
        auto [x, y] = Data_Battle().mapData.getMapToWorldTransform(aim->Map_x, aim->Map_y);
        setPosition(engine::Vec2{float(x), float(y)});
    }
    // Hidden until show, so that a delayed prompt does not appear early.
    layout_->setVisible(false);
    if (record.offsettime > 0) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(record.offsettime), engine::CallFunc::create([this] { show(); })}));
    } else {
        show();
    }
}

void HurtPrompt_view::show() {
    layout_->setVisible(true);
    if (!timeline_ || timeline_->getDuration() <= 0) {
        // A layout without timeline has no "Finish": the prompt goes at once rather than stay.
        engine::logWarn(kTag, kLayout, " has no timeline; the prompt is not kept");
        runAction(engine::Sequence::create({engine::DelayTime::create(0), engine::RemoveSelf::create()}));
        return;
    }
    // The view owns the timeline and the timeline owns this handler; a shared pointer here would
    // form a cycle and keep both alive.
    std::weak_ptr<engine::Node> weak = weak_from_this();
    timeline_->setFrameEventCallFunc([weak](const engine::FrameEvent& e) {
        if (e.getEvent() != "Finish")
            return;
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    timeline_->runOn(*this);
    timeline_->gotoFrameAndPlay(0, false);
}

} // namespace app
