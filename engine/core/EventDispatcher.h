#pragma once
// Custom events by name, and touches.
//
// Custom events: delivered synchronously to the listeners of that exact name, lower fixed
// priority first, equal priorities in registration order. A dispatch from inside a listener is
// delivered at once; a listener removed during a dispatch is not called after its removal;
// one added during a dispatch of its name waits for the next dispatch.
//
// Touches, one at a time: a listener tied to a node is served in the node's drawing order from
// the top (higher global z first, then later in drawing order); fixed-priority touch listeners
// with a negative priority come before them and positive ones after. A listener that claims
// the began (returns true) receives that touch's moved, ended or cancelled; if it swallows,
// no listener after it sees the touch at all. Nodes that are invisible (themselves or through
// an ancestor) or not in the running scene get no touches.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

struct EventCustom {
    std::string name;
    std::any data; // the payload; listeners read it with std::any_cast
    bool stopped = false;
    void stopPropagation() { stopped = true; }
    template <typename T> const T* get() const { return std::any_cast<T>(&data); }
};

struct Touch {
    int id = 0;
    Vec2 location;      // world coordinates
    Vec2 previous;      // the location of the touch's previous event
    Vec2 startLocation; // where it began
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previous; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchListener {
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    bool swallowTouches = false;
};

using ListenerId = uint64_t;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // `owner` (optional) ties the listener to a node: it goes when the node is destroyed.
    ListenerId addCustomEventListener(const std::string& name, std::function<void(EventCustom&)> fn,
                                      int fixedPriority = 1, Node* owner = nullptr);
    void dispatchCustomEvent(const std::string& name, std::any data = {});
    void dispatchEvent(EventCustom& event);
    size_t customListenerCount(const std::string& name) const;
    // The live custom listeners of every event name that has any.
    std::map<std::string, size_t> customListenerCounts() const;

    ListenerId addTouchListenerWithSceneGraphPriority(TouchListener listener, Node* node);
    ListenerId addTouchListenerWithFixedPriority(TouchListener listener, int fixedPriority);
    void setTouchListenerSwallow(ListenerId id, bool swallow);
    void setTouchListenerEnabled(ListenerId id, bool enabled);

    void removeEventListener(ListenerId id);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // Touch input, one touch at a time. Touches are ignored while `touchEnabled` is off
    // (during a scene transition).
    void handleTouch(TouchPhase phase, Vec2 worldPoint);
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isTouchActive() const { return touchActive_; }

private:
    struct Custom {
        ListenerId id;
        int priority;
        std::function<void(EventCustom&)> fn;
        Node* owner;
        bool dead = false;
    };
    struct CustomList {
        std::vector<std::shared_ptr<Custom>> listeners; // sorted by priority, stable
        std::vector<std::shared_ptr<Custom>> pending;   // added while this name was dispatching
        int depth = 0;
        bool dirty = false;
    };
    struct TouchEntry {
        ListenerId id;
        TouchListener listener;
        Node* node = nullptr; // null for fixed priority
        int fixedPriority = 0;
        bool enabled = true;
        bool dead = false;
        bool claimed = false; // claimed the current touch
    };
    void finishCustomDispatch(CustomList& list);
    std::vector<std::shared_ptr<TouchEntry>> touchOrder() const;
    bool eligible(const TouchEntry& e) const;

    std::unordered_map<std::string, CustomList> custom_;
    std::unordered_map<ListenerId, std::string> customNames_;
    std::vector<std::shared_ptr<TouchEntry>> touches_;
    std::vector<std::shared_ptr<TouchEntry>> claimers_; // of the current touch, in serving order
    ListenerId nextId_ = 1;
    bool touchEnabled_ = true;
    bool touchActive_ = false;
    Touch touch_;
    int nextTouchId_ = 0;
};

} // namespace engine
