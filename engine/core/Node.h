#pragma once
// The scene-graph node: a tree with name, tag, transform, z order, visibility, opacity and
// colour; the node events enter, exit, enterTransitionFinish and cleanup; and the node's
// own actions and scheduled callbacks, which leave with it when it is cleaned up.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Renderer;
class Node;
using NodePtr = std::shared_ptr<Node>;

enum class NodeEvent { Enter, Exit, EnterTransitionFinish, ExitTransitionStart, Cleanup };
const char* nodeEventName(NodeEvent e); // "enter", "exit", "enterTransitionFinish", ...

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static NodePtr create() { return std::make_shared<Node>(); }
    template <typename T, typename... Args> static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    NodePtr ptr() { return shared_from_this(); }
    virtual std::string_view typeName() const { return "Node"; }

    // ---- identity
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    std::any& userData() { return userData_; }

    // ---- tree
    void addChild(NodePtr child);
    void addChild(NodePtr child, int localZOrder);
    void addChild(NodePtr child, int localZOrder, int tag);
    void addChild(NodePtr child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in drawing order: local z, then insertion order.
    const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    // Depth-first search of the whole subtree (this node excluded), in drawing order.
    Node* findByName(std::string_view name) const;
    template <typename T> T* getChildByNameAs(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <typename T> T* findByNameAs(std::string_view name) const { return dynamic_cast<T*>(findByName(name)); }
    bool isAncestorOf(const Node* node) const;
    bool isRunning() const { return running_; }

    // ---- transform
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    void setScale(float s) { setScaleX(s), setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    void setScaleX(float s);
    void setScaleY(float s);
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees);
    // A turn about the node's own vertical axis through its anchor, in degrees, seen head-on
    // without perspective: 0 face-on, 90 edge-on (nothing is drawn, nothing is hit), 180 the
    // mirror image. Its children turn with it.
    float getTurnY() const { return turnY_; }
    void setTurnY(float degrees);
    // Flipping mirrors what the node itself draws; its children keep their transform.
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    // Relative to the anchor point rather than the bottom-left corner.
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // ---- order and look
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    uint64_t getOrderOfArrival() const { return arrival_; }
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool e);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool e);

    // ---- node events
    // Handlers see every event after the node's own work for it; several may be added.
    using EventHandler = std::function<void(NodeEvent)>;
    int addNodeEventHandler(EventHandler fn);
    void removeNodeEventHandler(int id);
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and callbacks, then its children's.
    virtual void cleanup();

    // ---- actions
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduled callbacks (paused while the node is not running)
    SchedulerHandle scheduleUpdate(std::function<void(float)> fn, int priority = 0);
    SchedulerHandle schedule(std::function<void(float)> fn, float interval, unsigned repeat = Scheduler::kRepeatForever,
                             float delay = 0);
    SchedulerHandle scheduleOnce(std::function<void(float)> fn, float delay);
    void unschedule(SchedulerHandle handle);
    void unscheduleAllCallbacks();
    // Pauses or resumes the node's actions and callbacks.
    void pause();
    void resume();

    // ---- copies
    // A deep copy of the subtree: properties and children, not actions, callbacks,
    // handlers or listeners. Subclasses override the two hooks below.
    NodePtr clone() const;

    // ---- drawing
    // Draws the node and its subtree; a node kind that wraps its children (clipping) overrides it.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    // A fresh node of the most derived type, for clone().
    virtual NodePtr createCloneInstance() const { return Node::create(); }
    // Copies this type's properties from `source` (of the same type); overrides call the base first.
    virtual void copyPropertiesFrom(const Node& source);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void sendEvent(NodeEvent e);
    void sortChildrenIfNeeded() const;
    bool transitionFinished_ = false;

private:
    void markTransformDirty() { transformDirty_ = true; }
    void detachChild(const NodePtr& child, bool cleanup);

    std::string name_;
    int tag_ = kInvalidTag;
    std::any userData_;
    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;

    Vec2 position_, anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, turnY_ = 0;
    bool flipX_ = false, flipY_ = false;
    mutable AffineTransform toParent_;
    mutable bool transformDirty_ = true;

    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = true;

    struct Handler {
        int id;
        EventHandler fn;
    };
    std::vector<Handler> handlers_;
    int nextHandlerId_ = 1;
};

} // namespace engine
