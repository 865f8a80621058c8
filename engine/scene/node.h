// The scene graph's node: transform, hierarchy, drawing order, and the hooks through which
// actions, timers and input listeners attach to it (they all die with the node).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

class Action;
class RenderContext;

class Node : public std::enable_shared_from_this<Node> {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }

    // ---- hierarchy -------------------------------------------------------------
    // The parent owns its children. Returns the child for convenient member storage.
    template <class T>
    T* addChild(std::shared_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        addChildNode(std::move(child), zOrder);
        return raw;
    }
    void addChildNode(std::shared_ptr<Node> child, int zOrder);
    // Destroys the node unless something else still holds it.
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* parent() const { return parent_; }
    // In drawing order: z ascending, ties in the order they were added.
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    int localZOrder() const { return zOrder_; }
    // Keeps the node's place among siblings of the same z (the order it was added in).
    void setLocalZOrder(int z);
    // The scene at the root of this node's tree, or null when detached.
    Node* root();

    // ---- transform -------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; reads scale x (as the game's "exact scale" checks do).
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, positive turns clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // Degrees, as the usual 2D skew: x skew leans vertical lines, y skew horizontal ones.
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setSkewX(float degrees) { skewX_ = degrees; }
    void setSkewY(float degrees) { skewY_ = degrees; }
    // Layers are placed by their bottom-left corner yet scale and rotate about the anchor.
    bool positionIsBottomLeft() const { return positionIsBottomLeft_; }
    void setPositionIsBottomLeft(bool on) { positionIsBottomLeft_ = on; }

    // Content coordinates -> parent coordinates.
    Affine nodeToParentTransform() const;
    // Content coordinates -> coordinates of the tree's root (design units in a scene).
    Affine nodeToWorldTransform() const;
    // Axis-aligned bounds of the own content rectangle in the parent's coordinates.
    // Children do not enlarge it; hidden nodes keep it; zero size gives a point.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // ---- appearance ------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // 0..255; does not cascade to children.
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    // Unique to the node for the whole run (never reused), as the frame's key for what it
    // drew.
    std::uint64_t id() const { return id_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // ---- drawing ---------------------------------------------------------------
    // Draws this subtree: children with negative z first, then the node, then the rest.
    void visit(RenderContext& context, const Affine& parentToTarget);
    // Draws the node's own content with the given content -> target transform.
    virtual void draw(RenderContext& context, const Affine& nodeToTarget);

    // ---- actions (engine/actions) ------------------------------------------------
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    // Started actions that are neither finished nor stopped; a plain delay counts.
    int numberOfRunningActions() const;

    // ---- timers (engine/scheduler) -----------------------------------------------
    // One-shot timer identified by key (the game uses the member's name). Scheduling a
    // key that is already pending on this node changes nothing.
    void scheduleOnce(const std::string& key, float delaySeconds, std::function<void()> fn);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Cancels every timer of the node and its per-frame update.
    void unscheduleAllCallbacks();
    // Per-frame update: update(dt) is called every frame after the actions.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

  protected:
    // Sprites and layers default to a centred anchor; a plain node anchors at (0, 0).
    void setAnchorPointDefault(Vec2 a) { anchor_ = a; }

  private:
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    int zOrder_ = 0;
    std::uint64_t id_;
    std::uint64_t arrival_ = 0;  // insertion order among siblings
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool positionIsBottomLeft_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
};

}  // namespace engine
