// What a child sees: a progress bar covers only the part it draws, so what lies under its
// empty part is seen.
#include "play/top_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/progress/progress_bar.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "platform/headless/driver.h"

namespace {

std::shared_ptr<engine::Texture> opaque(int width, int height, const char* name) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(static_cast<std::size_t>(width * height), 0xff808080u);
    texture->name = name;
    return texture;
}

TEST(TopView, AProgressBarCoversOnlyThePartItDraws) {
    headless::Driver driver{headless::DriverOptions{}};  // the screen the view looks at
    auto root = engine::Node::create();
    auto* under = root->addChild(engine::Sprite::create());
    under->setTexture(opaque(100, 40, "under.png"));
    under->setPosition({200, 200});
    auto bar = engine::ProgressBar::create("");
    bar->setTexture(opaque(100, 40, "bar.png"));
    bar->setPosition({200, 200});
    auto* level = root->addChild(bar);

    for (const float percent : {0.0f, 50.0f, 100.0f}) {
        level->setPercentage(percent);
        const headless::TopView view(*root);
        const int whole = 100 * 40;
        EXPECT_NEAR(view.topPixels(*level), whole * percent / 100, 40) << percent << " %";
        EXPECT_NEAR(view.topPixels(*under), whole * (100 - percent) / 100, 40) << percent << " %";
    }
}

}  // namespace
