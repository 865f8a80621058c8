/*
 * Exercises a node's geometry, its place in the drawing order and its destruction. The geometry
 * tests compare bounding boxes and point conversions with values worked out by hand. The drawing
 * tests build trees of nodes that append their names to one shared log during a visit, so the log
 * is the order of drawing. The last test hangs timers, actions and a listener on a subtree,
 * removes it, and then runs frames to show that nothing fires afterwards. The director's shared
 * state is reset before and after each test, so nothing registered in one reaches the next.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/framebuffer.h"
#include "engine/scene/render_context.h"
#include "engine/scheduler/scheduler.h"

namespace {

using engine::Affine;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class NodeTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Director::shared().reset(); }
    void TearDown() override { engine::Director::shared().reset(); }
};

// Rotation brings in sines and cosines that are not exact in float, so edges are compared within a
// thousandth of a unit instead of for equality.
void expectRectNear(const Rect& actual, const Rect& expected) {
    constexpr float tolerance = 1e-3f;
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

// The content is always 100 x 50 with its anchor at (200, 300) in the parent. In the doubled
// quarter turn it becomes 200 x 100, then 100 x 200 once turned, and centring puts its corner at
// (200 - 50, 300 - 100) = (150, 200).
TEST_F(NodeTest, TheBoundingBoxBoundsTheTransformedContentInTheParent) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    const float diagonal = 150 * std::sqrt(0.5f);  // (100 + 50) / sqrt 2
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {{150, 275}, {100, 50}}},
        {"bottom-left anchor, uneven scale", {0, 0}, 2, 0.5f, 0, {{200, 300}, {200, 25}}},
        {"centred, doubled, quarter turn", {0.5f, 0.5f}, 2, 2, 90, {{150, 200}, {100, 200}}},
        // Clockwise on screen: the content's x axis now points down.
        {"quarter turn about the bottom left", {0, 0}, 1, 1, 90, {{200, 200}, {50, 100}}},
        {"half turn about the top right", {1, 1}, 1, 1, 180, {{200, 300}, {100, 50}}},
        {"eighth turn",
         {0.5f, 0.5f},
         1,
         1,
         45,
         {{200 - diagonal / 2, 300 - diagonal / 2}, {diagonal, diagonal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent is moved and scaled although no expected box mentions it: the box is measured
        // in the parent's own space, so these values must leave no trace in the result.
        auto parent = Node::create();
        parent->setPosition(1000, 1000);
        parent->setScale(3);
        Node* node = parent->addChild(Node::create());
        node->setContentSize({100, 50});
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectRectNear(node->boundingBox(), c.expected);
        // Neither children nor hiding change it.
        Node* child = node->addChild(Node::create());
        child->setContentSize({5000, 5000});
        node->setVisible(false);
        expectRectNear(node->boundingBox(), c.expected);
    }
}

TEST_F(NodeTest, AZeroSizeBoxIsAPointThatCountsOnABorder) {
    auto target = Node::create();
    target->setContentSize({100, 50});
    target->setPosition(150, 275);  // box (150, 275) to (250, 325)
    auto probe = Node::create();
    probe->setAnchorPoint({0.5f, 0.5f});
    // Scaling a zero size leaves it zero, and the centred anchor shifts nothing, so the box stays
    // a point exactly at the position.
    probe->setScale(4);
    struct Case {
        Vec2 at;
        bool hits;
    };
    // The first three points lie on the right edge, a corner and the top edge, and count as hits;
    // the last two are half a unit outside.
    for (const Case& c : std::vector<Case>{{{250, 300}, true},
                                           {{150, 275}, true},
                                           {{200, 325}, true},
                                           {{250.5f, 300}, false},
                                           {{200, 274.5f}, false}}) {
        probe->setPosition(c.at);
        const Rect point = probe->boundingBox();
        EXPECT_EQ(point.size, (Size{0, 0}));
        EXPECT_EQ(point.origin, c.at);
        EXPECT_EQ(point.intersectsRect(target->boundingBox()), c.hits) << c.at.x << "," << c.at.y;
        EXPECT_EQ(target->boundingBox().containsPoint(c.at), c.hits);
    }
}

TEST_F(NodeTest, APointConvertsIntoNodeSpaceThroughAScaledRotatedParent) {
    auto root = Node::create();
    Node* parent = root->addChild(Node::create());
    parent->setContentSize({50, 50});
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = parent->addChild(Node::create());
    child->setContentSize({4, 4});
    child->setPosition(10, 5);
    // Child (1, 0) -> parent (11, 5) -> doubled (22, 10) -> clockwise quarter turn (10, -22)
    // -> placed at (100, 100).
    const Vec2 world{110, 78};
    const Vec2 local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 1, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    // Converting back must return the starting point, which shows that the two conversions are
    // inverses through the whole chain of parents.
    const Vec2 back = child->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
}

// Logs its name when drawn.
class Recorder : public Node {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void draw(engine::RenderContext&, const Affine&) override { log_.push_back(name()); }

  private:
    // A reference to the fixture's log, so the log must outlive every recorder.
    std::vector<std::string>& log_;
};

class DrawOrderTest : public NodeTest {
  protected:
    // The parent holds the owning pointer once this returns; the raw pointer handed back is valid
    // only while the node stays in the tree.
    Recorder* add(Node* parent, const std::string& name, int z) {
        auto node = std::make_shared<Recorder>(drawn);
        node->setName(name);
        return parent->addChild(node, z);
    }
    std::vector<std::string> draw() {
        // Without this, a second call in one test would return the names of the first drawing too.
        drawn.clear();
        // The recorders paint nothing, so one pixel is enough to make a context for the visit.
        engine::Framebuffer target(1, 1);
        engine::RenderContext context(target);
        root->visit(context, Affine::identity());
        return drawn;
    }

    // Must be declared before root: members are initialised in this order, and root's recorder
    // binds to this vector.
    std::vector<std::string> drawn;
    std::shared_ptr<Recorder> root = std::make_shared<Recorder>(drawn);
};

TEST_F(DrawOrderTest, ChildrenDrawInZOrderThenInsertionOrderNegativeZBeforeTheParent) {
    root->setName("root");
    Recorder* a = add(root.get(), "a", 0);
    add(root.get(), "neg", -1);
    add(root.get(), "b", 0);
    add(root.get(), "c", 2);
    add(root.get(), "d", 1);
    add(a, "under a", -5);
    add(a, "over a", 0);
    // The rule applies at each level: "under a" comes before its parent "a" but after "root",
    // because a's whole subtree is drawn at a's place among root's children.
    const std::vector<std::string> expected = {"neg",    "root", "under a", "a",
                                               "over a", "b",    "d",       "c"};
    EXPECT_EQ(draw(), expected);
}

TEST_F(DrawOrderTest, ChangingZBackRestoresThePlaceAmongEqualSiblings) {
    root->setName("root");
    add(root.get(), "x", 0);
    Recorder* y = add(root.get(), "y", 0);
    add(root.get(), "z", 0);
    y->setLocalZOrder(3);
    EXPECT_EQ(draw(), (std::vector<std::string>{"root", "x", "z", "y"}));
    // Going back to 0 must put y between x and z again, not after z, so ties follow the order of
    // adding and not the order of the latest z change.
    y->setLocalZOrder(0);
    EXPECT_EQ(draw(), (std::vector<std::string>{"root", "x", "y", "z"}));
}

TEST_F(DrawOrderTest, AHiddenNodeHidesItsWholeSubtree) {
    root->setName("root");
    Recorder* a = add(root.get(), "a", 0);
    add(a, "under a", -1);
    add(a, "over a", 1);
    add(root.get(), "b", 0);
    // "under a" has a negative z and would be drawn before a itself, so a's visibility has to be
    // checked before any of its children are visited.
    a->setVisible(false);
    EXPECT_EQ(draw(), (std::vector<std::string>{"root", "b"}));
    root->setVisible(false);
    EXPECT_TRUE(draw().empty());
}

// Never ends, so it stays running until stopped.
class EndlessAction : public engine::Action {
  public:
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    std::shared_ptr<Action> clone() const override {
        return std::make_shared<EndlessAction>(*this);
    }
    bool advanceTo(double) override { return false; }
};

TEST_F(NodeTest, RemovingANodeFromItsParentDestroysItWithItsTimersActionsAndListeners) {
    auto root = Node::create();
    Node* node = root->addChild(Node::create());
    Node* child = node->addChild(Node::create());
    // A weak pointer watches the node without keeping it alive; a shared one would defeat the
    // test.
    std::weak_ptr<Node> watch = node->weak_from_this();
    auto listener = engine::KeyListener::create();
    engine::EventDispatcher::shared().addListener(child, listener);
    node->scheduleOnce("later", 1, [] { FAIL() << "the timer outlived its node"; });
    child->scheduleUpdate();
    node->runAction(std::make_shared<EndlessAction>());
    child->runAction(std::make_shared<EndlessAction>());
    // Proves that both actions were really registered, so that the zero after removal means
    // something.
    ASSERT_EQ(engine::ActionManager::shared().size(), 2u);

    // The parent held the last owning pointer, so node and child both dangle from here on and must
    // not be used.
    node->removeFromParent();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(root->children().empty());
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(engine::ActionManager::shared().size(), 0u);
    // The timer was due after one second, and 120 frames of 1/60 s cover two, so one that survived
    // would fire here and fail the test.
    for (int i = 0; i < 120; ++i) {
        engine::Director::shared().stepFrame();
    }
}

}  // namespace
