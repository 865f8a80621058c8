// Node hierarchy and transforms. Actions, timers and listeners are released in the
// destructor so that nothing outlives the node it belongs to.
#include "engine/scene/node.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/action_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scheduler/scheduler.h"

namespace engine {
namespace {

std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// 0 is no node's (the scene fade's key).
std::uint64_t nextId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

Node::Node() : id_(nextId()) {}

Node::~Node() {
    ActionManager::shared().removeAllForNode(this);
    Scheduler::shared().removeAllForNode(this);
    EventDispatcher::shared().removeListenersForNode(this);
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void Node::addChildNode(std::shared_ptr<Node> child, int zOrder) {
    if (!child || child.get() == this) {
        return;
    }
    if (child->parent_) {
        child->removeFromParent();
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    children_.push_back(std::move(child));
    sortChildren();
}

void Node::removeFromParent() {
    if (parent_) {
        parent_->removeChild(this);
    }
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return;
    }
    // Keep the child alive until it is out of the list, so its destructor sees a
    // consistent parent.
    std::shared_ptr<Node> keep = std::move(*it);
    children_.erase(it);
    keep->parent_ = nullptr;
}

void Node::removeAllChildren() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
    }
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) {
            return c.get();
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) {
        return;
    }
    zOrder_ = z;
    if (parent_) {
        parent_->sortChildren();
    }
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return n;
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
}

Affine Node::nodeToParentTransform() const {
    const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Where the anchor lands in the parent.
    Vec2 pivot = position_;
    if (positionIsBottomLeft_) {
        pivot = position_ + anchorPx;
    }
    // Rotation clockwise on screen with y up: x' = x cos + y sin, y' = -x sin + y cos.
    const float rx = radians(rotation_), sx = radians(skewX_), sy = radians(skewY_);
    const float cr = std::cos(rx), sr = std::sin(rx);
    // Skew first (in content space), then scale, then rotation.
    const Affine skew{1, std::tan(sy), std::tan(sx), 1, 0, 0};
    const Affine scale{scaleX_, 0, 0, scaleY_, 0, 0};
    const Affine rotate{cr, -sr, sr, cr, 0, 0};
    const Affine m = rotate * scale * skew * Affine::translation(-anchorPx.x, -anchorPx.y);
    return Affine::translation(pivot.x, pivot.y) * m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        m = p->nodeToParentTransform() * m;
    }
    return m;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({{0, 0}, contentSize_});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

void Node::visit(RenderContext& context, const Affine& parentToTarget) {
    if (!visible_) {
        return;
    }
    const Affine toTarget = parentToTarget * nodeToParentTransform();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(context, toTarget);
    }
    draw(context, toTarget);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(context, toTarget);
    }
}

void Node::draw(RenderContext&, const Affine&) {}

}  // namespace engine
