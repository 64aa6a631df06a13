/*
 * Delivers named events and single touches to registered listeners. Custom events go through one
 * priority-sorted list per name; while a name is dispatching, removals only mark entries dead and
 * additions wait in `pending`, and `finishCustomDispatch` settles both when the outermost dispatch
 * ends. Touches are offered at Began in the order built by `touchOrder`, and listeners that accept
 * become `claimers_`, which alone receive the rest of that touch. Both kinds draw ids from
 * `nextId_`, so `removeEventListener` needs only the id. Entries are shared pointers, so their
 * `dead` flag reaches copies still held by a running loop.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// ---------------------------------------------------------------- custom events

ListenerId EventDispatcher::addCustomEventListener(const std::string& name, std::function<void(EventCustom&)> fn,
                                                   int fixedPriority, Node* owner) {
    auto l = std::make_shared<Custom>(Custom{nextId_++, fixedPriority, std::move(fn), owner});
    CustomList& list = custom_[name];
    customNames_[l->id] = name;
    if (list.depth > 0) {
        // A listener added while its own event is being dispatched does not hear that event; it
        // joins the list afterwards.
        list.pending.push_back(l);
    } else {
        // Lower numbers come first, and upper_bound puts equals in order of addition: a new 5 in
        // the list 1, 5, 9 lands between the old 5 and the 9.
        auto at = std::upper_bound(list.listeners.begin(), list.listeners.end(), fixedPriority,
                                   [](int p, const std::shared_ptr<Custom>& x) { return p < x->priority; });
        list.listeners.insert(at, l);
    }
    return l->id;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any data) {
    EventCustom event{name, std::move(data)};
    dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(EventCustom& event) {
    auto it = custom_.find(event.name);
    if (it == custom_.end())
        return;
    CustomList& list = it->second; // stays put: map nodes do not move
    // A depth rather than a flag, because a listener may dispatch the same name again; the inner
    // dispatch must not rearrange the vector the outer one is indexing.
    ++list.depth;
    // Index loop: additions wait in `pending` while this name dispatches, so the vector only
    // changes by marking.
    for (size_t i = 0; i < list.listeners.size() && !event.stopped; ++i) {
        std::shared_ptr<Custom> l = list.listeners[i];
        // Listeners removed earlier in this dispatch are still in the vector and have lost their
        // function, so they must be skipped.
        if (!l->dead)
            l->fn(event);
    }
    if (--list.depth == 0)
        finishCustomDispatch(list);
}

// Call only at depth 0, since this erases and inserts in the vector that dispatchEvent() walks by
// index.
void EventDispatcher::finishCustomDispatch(CustomList& list) {
    if (list.dirty) {
        std::erase_if(list.listeners, [](const std::shared_ptr<Custom>& l) { return l->dead; });
        list.dirty = false;
    }
    for (auto& l : list.pending) {
        // A listener can be added and removed within one dispatch; it then never reaches the main
        // list.
        if (l->dead)
            continue;
        auto at = std::upper_bound(list.listeners.begin(), list.listeners.end(), l->priority,
                                   [](int p, const std::shared_ptr<Custom>& x) { return p < x->priority; });
        list.listeners.insert(at, l);
    }
    list.pending.clear();
}

std::map<std::string, size_t> EventDispatcher::customListenerCounts() const {
    std::map<std::string, size_t> counts;
    // A name whose listeners are all gone keeps its empty list in `custom_`, so zero counts are
    // filtered out here.
    for (const auto& [name, list] : custom_)
        if (size_t n = customListenerCount(name))
            counts[name] = n;
    return counts;
}

size_t EventDispatcher::customListenerCount(const std::string& name) const {
    auto it = custom_.find(name);
    if (it == custom_.end())
        return 0;
    size_t n = 0;
    // Pending listeners are counted as well, so a listener shows up as soon as it is added, even
    // in the middle of a dispatch.
    for (auto* v : {&it->second.listeners, &it->second.pending})
        for (auto& l : *v)
            n += !l->dead;
    return n;
}

// ---------------------------------------------------------------- removal

void EventDispatcher::removeEventListener(ListenerId id) {
    // `customNames_` tells the two kinds apart: an id found there is a custom listener, any other
    // is looked for among the touches. An unknown id changes nothing.
    if (auto name = customNames_.find(id); name != customNames_.end()) {
        CustomList& list = custom_[name->second];
        for (auto* v : {&list.listeners, &list.pending})
            for (auto& l : *v)
                if (l->id == id) {
                    l->dead = true;
                    l->fn = nullptr;
                }
        list.dirty = true;
        customNames_.erase(name);
        // During a dispatch of this name the dead entry stays until the outermost dispatch ends.
        if (list.depth == 0)
            finishCustomDispatch(list);
        return;
    }
    // Marked before being erased, because `claimers_` or an order list in use by handleTouch() may
    // still hold the entry and checks this flag.
    for (auto& t : touches_)
        if (t->id == id)
            t->dead = true;
    std::erase_if(touches_, [](const std::shared_ptr<TouchEntry>& t) { return t->dead; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node)
        return;
    // Ids are collected first, since each removal can erase from the very vectors being walked.
    std::vector<ListenerId> ids;
    for (auto& [name, list] : custom_)
        for (auto* v : {&list.listeners, &list.pending})
            for (auto& l : *v)
                if (!l->dead && l->owner == node)
                    ids.push_back(l->id);
    for (auto& t : touches_)
        if (t->node == node)
            ids.push_back(t->id);
    for (ListenerId id : ids)
        removeEventListener(id);
}

void EventDispatcher::removeAllEventListeners() {
    // The lists themselves stay in `custom_`, so a dispatch in progress keeps a valid reference
    // and can still lower its depth.
    for (auto& [name, list] : custom_) {
        for (auto* v : {&list.listeners, &list.pending})
            for (auto& l : *v)
                l->dead = true, l->fn = nullptr;
        list.dirty = true;
        if (list.depth == 0)
            finishCustomDispatch(list);
    }
    customNames_.clear();
    for (auto& t : touches_)
        t->dead = true;
    touches_.clear();
    // Ends the current touch without a Cancelled call; later Moved or Ended phases are ignored
    // until a new Began.
    claimers_.clear();
    touchActive_ = false;
}

// ---------------------------------------------------------------- touches

ListenerId EventDispatcher::addTouchListenerWithSceneGraphPriority(TouchListener listener, Node* node) {
    auto e = std::make_shared<TouchEntry>();
    e->id = nextId_++;
    e->listener = std::move(listener);
    e->node = node;
    touches_.push_back(e);
    return e->id;
}

ListenerId EventDispatcher::addTouchListenerWithFixedPriority(TouchListener listener, int fixedPriority) {
    auto e = std::make_shared<TouchEntry>();
    e->id = nextId_++;
    e->listener = std::move(listener);
    e->fixedPriority = fixedPriority == 0 ? 1 : fixedPriority; // 0 is the scene graph's place
    touches_.push_back(e);
    return e->id;
}

// The flag is read after onTouchBegan returns, so a change made inside that callback already
// applies to the touch being offered.
void EventDispatcher::setTouchListenerSwallow(ListenerId id, bool swallow) {
    for (auto& t : touches_)
        if (t->id == id)
            t->listener.swallowTouches = swallow;
}

// This affects who is offered a new touch. A listener that has already claimed the current one
// goes on receiving it, as only `dead` is checked there.
void EventDispatcher::setTouchListenerEnabled(ListenerId id, bool enabled) {
    for (auto& t : touches_)
        if (t->id == id)
            t->enabled = enabled;
}

// A listener without a node depends on its own flags alone. One with a node also needs that node
// to be running, visible in the tree and part of the running scene, which during a fade excludes
// the incoming scene.
bool EventDispatcher::eligible(const TouchEntry& e) const {
    if (e.dead || !e.enabled)
        return false;
    if (!e.node)
        return true;
    // peek() is used so that a query does not create a Director when none exists.
    Director* d = Director::peek();
    Scene* scene = d ? d->getRunningScene() : nullptr;
    if (!scene || !e.node->isRunning())
        return false;
    if (e.node != scene && !scene->isAncestorOf(e.node))
        return false;
    return e.node->isVisibleInTree();
}

// Negative fixed priorities come first, then scene graph listeners from front to back, then
// positive ones. For example, -5, -1, the graph, 1, 10.
std::vector<std::shared_ptr<EventDispatcher::TouchEntry>> EventDispatcher::touchOrder() const {
    std::vector<std::shared_ptr<TouchEntry>> before, graph, after;
    for (auto& t : touches_) {
        if (!eligible(*t))
            continue;
        if (!t->node)
            (t->fixedPriority < 0 ? before : after).push_back(t);
        else
            graph.push_back(t);
    }
    auto byPriority = [](const std::shared_ptr<TouchEntry>& a, const std::shared_ptr<TouchEntry>& b) {
        return a->fixedPriority < b->fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    // With one graph listener there is nothing to order, so the walk over the whole scene is
    // saved.
    if (graph.size() > 1) {
        // Drawing order of the running scene: children with negative z, the node, the rest.
        std::unordered_map<const Node*, size_t> drawIndex;
        size_t counter = 0;
        std::function<void(const Node*)> walk = [&](const Node* n) {
            const auto& children = n->getChildren();
            // Relies on children being sorted by local z: the first loop stops at the first child
            // that is not negative, and the second takes up from there.
            size_t i = 0;
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
                walk(children[i].get());
            drawIndex[n] = counter++;
            for (; i < children.size(); ++i)
                walk(children[i].get());
        };
        // Neither pointer can be null here: `graph` is filled only with nodes that `eligible`
        // found under the running scene.
        walk(Director::peek()->getRunningScene());
        // What is drawn last is asked first. A parent with children A at z -1 and B at z 0 gets
        // the indices A 0, parent 1, B 2, so touches go to B, the parent, then A. A higher global
        // z outranks all of that, and listeners on one node keep their order of addition.
        std::stable_sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
            float za = a->node->getGlobalZOrder(), zb = b->node->getGlobalZOrder();
            if (za != zb)
                return za > zb;
            return drawIndex[a->node] > drawIndex[b->node];
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::handleTouch(TouchPhase phase, Vec2 point) {
    if (phase == TouchPhase::Began) {
        if (!touchEnabled_ || touchActive_)
            return; // one touch at a time
        touch_ = Touch{++nextTouchId_, point, point, point};
        claimers_.clear();
        touchActive_ = true;
        for (auto& e : touchOrder()) {
            // Checked again because a callback earlier in this loop may have removed, disabled or
            // hidden a listener that was eligible when the order was built.
            if (!eligible(*e) || !e->listener.onTouchBegan)
                continue;
            if (e->listener.onTouchBegan(touch_)) {
                claimers_.push_back(e);
                // Swallowing stops the offer to later listeners only; earlier ones that accepted
                // stay claimers.
                if (e->listener.swallowTouches)
                    break;
            }
        }
        // With no claimer the touch is dropped at once, so its later phases are ignored and a new
        // Began can be accepted.
        if (claimers_.empty())
            touchActive_ = false;
        return;
    }
    if (!touchActive_)
        return;
    touch_.previous = touch_.location;
    touch_.location = point;
    // A copy, because a callback may clear `claimers_`, for instance through
    // removeAllEventListeners().
    auto claimers = claimers_;
    // Ended and Cancelled close the touch before the callbacks run.
    if (phase != TouchPhase::Moved) {
        claimers_.clear();
        touchActive_ = false;
    }
    for (auto& e : claimers) {
        // One claimer's callback may remove another, which must then hear nothing more.
        if (e->dead)
            continue;
        auto& l = e->listener;
        if (phase == TouchPhase::Moved && l.onTouchMoved)
            l.onTouchMoved(touch_);
        if (phase == TouchPhase::Ended && l.onTouchEnded)
            l.onTouchEnded(touch_);
        if (phase == TouchPhase::Cancelled && l.onTouchCancelled)
            l.onTouchCancelled(touch_);
    }
}

} // namespace engine
