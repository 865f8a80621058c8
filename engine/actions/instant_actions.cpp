// Actions without duration: visibility, placing and call-backs.
#include "engine/actions/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Changes a node or runs a callback in a single step. Each class stores what it was given at
// creation, and its run applies that to the target. The create functions return these file-local
// classes as plain action pointers; showing and hiding share one class and differ by a flag.
class SetVisible final : public Cloneable<SetVisible, InstantAction> {
  public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    void run() override { target()->setVisible(visible_); }

  private:
    bool visible_;
};

class SetPosition final : public Cloneable<SetPosition, InstantAction> {
  public:
    explicit SetPosition(Vec2 position) : position_(position) {}
    void run() override { target()->setPosition(position_); }

  private:
    Vec2 position_;
};

class Call final : public Cloneable<Call, InstantAction> {
  public:
    explicit Call(std::function<void()> callback) : callback_(std::move(callback)) {}
    void run() override {
        // A scene that has left still shows its animations but runs no more of its code.
        if (callback_ && !hasLeftItsScene(*target())) {
            // Invoking an empty std::function would throw, so the first test skips it; the second
            // dereferences the target, which must exist by then.
            callback_();
        }
    }

  private:
    std::function<void()> callback_;
};

}  // namespace

ActionPtr Show::create() {
    return std::make_shared<SetVisible>(true);
}

ActionPtr Hide::create() {
    return std::make_shared<SetVisible>(false);
}

ActionPtr Place::create(Vec2 position) {
    return std::make_shared<SetPosition>(position);
}

ActionPtr CallFunc::create(std::function<void()> callback) {
    return std::make_shared<Call>(std::move(callback));
}

}  // namespace engine
