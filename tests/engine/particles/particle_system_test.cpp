/*
 * Runs particle systems as scene nodes, with the Director stepping the frames, and checks them by
 * particle count and by drawn pixels. The fixture builds a fresh scene on the shared Director for
 * each test; frames() advances time, while at() draws the current state without advancing it. That
 * separation lets a test move or hide a node and see the effect on particles that haven't been
 * updated since.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/render/framebuffer.h"
#include "engine/render/pixel.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene.h"

namespace {

using engine::Color4B;
using engine::Director;
using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::PositionType;

// The Director and the random generator are shared by the whole process, so each test sets them up
// anew and the Director is reset afterwards too.
class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::shared().reset();
        Director::shared().textureCache().setAssetFolder(std::string(CAREWYND_TESTDATA) +
                                                         "/particles");
        engine::Random::shared().reseed(11);
        scene = engine::Scene::create();
        Director::shared().runWithScene(scene);
    }
    void TearDown() override { Director::shared().reset(); }

    // Resting red squares of 4 x 4 units, one born per frame, each living a second.
    static ParticleDefinition redSquares() {
        auto white = std::make_shared<engine::Texture>();
        white->width = 2;
        white->height = 2;
        // Four white pixels for the 2 x 2 texture. White lets the particle's colour through
        // unchanged when it tints the texture, so the drawn pixels are pure red.
        white->pixels.assign(4, engine::pixel::pack(255, 255, 255, 255));
        ParticleDefinition d;
        d.valid = true;
        d.maxParticles = 60;
        d.lifespan = 1;
        d.startSize = 4;
        // Start and finish colours are equal, so a pixel check doesn't depend on the particle's
        // age.
        d.startColor = d.finishColor = {1, 0, 0, 1};
        d.texture = white;
        return d;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::shared().stepFrame();
        }
    }

    // Draws the scene into a 32 x 32 target; y counted from the bottom.
    Color4B at(int x, int y) {
        target.clear({0, 0, 0, 0});
        engine::RenderContext context(target);
        scene->visit(context, engine::Affine::identity());
        return target.pixel(x, target.height() - 1 - y);
    }

    std::shared_ptr<engine::Scene> scene;
    engine::Framebuffer target{32, 32};
};

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// Being in the running scene is enough; nothing here calls update or schedules the node.
TEST_F(ParticleSystemTest, AdvancesItselfEveryFrameOnceCreated) {
    ParticleSystem* system = scene->addChild(ParticleSystem::create(redSquares()));
    EXPECT_EQ(system->particleCount(), 0u);
    frames(10);
    EXPECT_EQ(system->particleCount(), 10u);
}

// A 4-unit square centred on (10, 10) spans 8 to 12 on each axis, so pixels 8 to 11 are red while
// 7 and 12 are clear.
TEST_F(ParticleSystemTest, DrawsEachParticleAsATintedSquareAtTheNodesOrigin) {
    ParticleSystem* system = scene->addChild(ParticleSystem::create(redSquares()));
    system->setPosition(10, 10);
    frames(1);
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(8, 8), kRed);
    EXPECT_EQ(at(11, 11), kRed);
    EXPECT_EQ(at(12, 12), kClear);
    EXPECT_EQ(at(7, 10), kClear);

    system->setOpacity(0);
    EXPECT_EQ(at(10, 10), kClear);
    system->setOpacity(255);
    system->setVisible(false);
    EXPECT_EQ(at(10, 10), kClear);
    frames(1);  // hidden, it keeps running
    EXPECT_EQ(system->particleCount(), 2u);
}

TEST_F(ParticleSystemTest, GroupedParticlesMoveAndScaleWithTheParent) {
    engine::Node* tool = scene->addChild(engine::Node::create());
    tool->setPosition(5, 5);
    auto* spray = tool->addChild(ParticleSystem::create(redSquares()), -1);
    frames(1);
    // No frame runs between the move and the checks, so the particle can follow only through the
    // parent's transform at draw time.
    tool->setPosition(20, 20);
    tool->setScale(2);
    EXPECT_EQ(at(5, 5), kClear);
    // Scale 2 turns the half-width of 2 into 4, so the square covers 16 to 24 and both 16 and 23
    // lie inside.
    EXPECT_EQ(at(23, 23), kRed);  // 8 x 8 now, centred on (20, 20)
    EXPECT_EQ(at(16, 16), kRed);
    EXPECT_EQ(spray->positionType(), PositionType::Grouped);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereBorn) {
    engine::Node* tool = scene->addChild(engine::Node::create());
    tool->setPosition(5, 5);
    auto* spray = tool->addChild(ParticleSystem::create(redSquares()));
    // Set before the first frame, so the first particle is already born as a free one.
    spray->setPositionType(PositionType::Free);
    frames(1);
    tool->setPosition(20, 20);
    // The parent's transform has changed, yet the particle is still drawn at its birthplace.
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(20, 20), kClear);
    frames(1);  // the next one is born where the tool is now
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(20, 20), kRed);
}

TEST_F(ParticleSystemTest, StopAndResetWorkThroughTheNode) {
    ParticleSystem* system = scene->addChild(ParticleSystem::create(redSquares()));
    frames(5);
    system->stopSystem();
    // Five frames are well inside the one-second life, so stopping leaves all five particles in
    // place.
    frames(5);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->particleCount(), 5u);
    system->resetSystem();
    EXPECT_EQ(system->particleCount(), 0u);
    // Three births after the reset show that it also undoes the stop.
    frames(3);
    EXPECT_EQ(system->particleCount(), 3u);
}

// 60 over 0.2 s is 300 per second, five per frame, for the six frames of the duration. Each
// particle lives 12 frames, its birth frame included, so the last ones go in frame 6 + 11 = 17,
// and the node must leave its parent in that same frame, not earlier.
TEST_F(ParticleSystemTest, AFinishedSystemStaysUnlessAskedToRemoveItself) {
    ParticleDefinition burst = redSquares();
    burst.duration = 0.1f;
    burst.lifespan = 0.2f;  // 300 per second: five per frame for six frames
    auto kept = ParticleSystem::create(burst);
    // The test keeps its own handle, so the node can still be asked for its parent after the scene
    // has let go of it.
    auto removed = ParticleSystem::create(burst);
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(kept, 1000);
    scene->addChild(removed, 1000);
    frames(6);
    EXPECT_EQ(removed->parent(), scene.get());
    frames(10);  // the last ones, born in frame 6, die in frame 17
    EXPECT_EQ(removed->parent(), scene.get());
    frames(1);
    EXPECT_EQ(removed->parent(), nullptr);
    EXPECT_EQ(kept->parent(), scene.get());
    EXPECT_EQ(kept->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EditorFileBurstShowsAroundWhereItWasPlaced) {
    ParticleSystem* fire = scene->addChild(ParticleSystem::create("fire.plist"), 1000);
    fire->setPosition(384, 512);
    frames(30);
    EXPECT_GT(fire->particleCount(), 0u);
    EXPECT_TRUE(fire->isActive());
    // Sized so that the node at (384, 512) is in the middle. Rows are turned round as in at(),
    // here with 1024 - y.
    engine::Framebuffer screen(768, 1024);
    Director::shared().render(screen);
    // Fire rises from the node: lit pixels just above it, none far below.
    EXPECT_GT(screen.pixel(384, 1024 - 540).r, 0);
    // Opaque black is the untouched background of a Director render, unlike the transparent clear
    // used by at().
    EXPECT_EQ(screen.pixel(384, 1024 - 300), (Color4B{0, 0, 0, 255}));
}

// A file that can't be loaded still gives a usable node, so callers need no null check. Changing
// the duration and resetting, which restart a normal system, must leave this one empty.
TEST_F(ParticleSystemTest, MissingFileGivesASystemThatShowsNothing) {
    ParticleSystem* none = scene->addChild(ParticleSystem::create("no-such-effect.plist"));
    none->setPosition(10, 10);
    frames(30);
    EXPECT_EQ(none->particleCount(), 0u);
    EXPECT_EQ(at(10, 10), kClear);
    none->setDuration(-1);  // what the game does for the steam
    none->resetSystem();
    frames(5);
    EXPECT_EQ(none->particleCount(), 0u);
}

}  // namespace
