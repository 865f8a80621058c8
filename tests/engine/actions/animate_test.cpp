// Frame animations on sprites: which picture shows in which frame, and the original
// picture coming back at the end when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_test_support.h"
#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace engine::test {
namespace {

class Animations : public ActionTest {
  protected:
    void SetUp() override {
        // Sizes tell the pictures apart: "frame_N.png" is N x N, the original 9 x 9.
        for (int n = 1; n <= 3; ++n) {
            addPicture("frame_" + std::to_string(n) + ".png", n);
        }
        addPicture("original.png", 9);
    }

    static void addPicture(const std::string& name, int size) {
        Texture t;
        t.width = t.height = size;
        t.pixels.assign(static_cast<std::size_t>(size * size), 0xff0000ffu);
        Director::shared().textureCache().add(name, std::move(t));
    }

    static float shown(const Sprite& sprite) { return sprite.contentSize().width; }

    // The picture shown after each frame, for `frames` frames.
    static std::vector<float> pictures(const Sprite& sprite, int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            seen.push_back(shown(sprite));
        }
        return seen;
    }

    static std::vector<float> repeated(float value, int times) {
        return std::vector<float>(static_cast<std::size_t>(times), value);
    }
    static std::vector<float> join(std::vector<std::vector<float>> parts) {
        std::vector<float> all;
        for (const auto& p : parts) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    }
};

TEST_F(Animations, EachPictureShowsForItsDelayAndTheLastOneStays) {
    auto dropper = Sprite::create("original.png");
    dropper->runAction(Animate::create({"frame_2.png", "frame_1.png"}, 0.2f));
    // Frame 1 shows the first picture; the second follows 12 frames (0.2 s) later.
    EXPECT_EQ(pictures(*dropper, 30), join({repeated(2, 12), repeated(1, 18)}));
    EXPECT_EQ(dropper->numberOfRunningActions(), 0);
}

TEST_F(Animations, TheOriginalPictureComesBackAtTheEndWhenAsked) {
    auto scissors = Sprite::create("original.png");
    scissors->runAction(Animate::create({"frame_1.png", "frame_2.png", "frame_3.png"}, 0.1f, true));
    EXPECT_EQ(pictures(*scissors, 20),
              join({repeated(1, 6), repeated(2, 6), repeated(3, 6), repeated(9, 2)}));
}

TEST_F(Animations, AFlickerRepeatedForeverKeepsItsPeriod) {
    auto beam = Sprite::create("frame_1.png");
    beam->runAction(RepeatForever::create(Animate::create({"frame_2.png", "frame_1.png"}, 0.2f)));
    std::vector<float> cycle = join({repeated(2, 12), repeated(1, 12)});
    EXPECT_EQ(pictures(*beam, 24 * 4), join({cycle, cycle, cycle, cycle}));
}

TEST_F(Animations, ANodeThatIsNoSpriteIgnoresTheAnimation) {
    auto plain = Node::create();
    plain->runAction(Animate::create({"frame_1.png"}, 0.1f));
    stepFrames(7);
    EXPECT_EQ(plain->contentSize(), (Size{0, 0}));
    EXPECT_EQ(plain->numberOfRunningActions(), 0);
}

}  // namespace
}  // namespace engine::test
