// Sprites fetch pictures through the director's texture cache and draw one quad each.
#include "engine/scene/sprite.h"

#include <utility>

#include "engine/director/director.h"
#include "engine/image/texture_cache.h"
#include "engine/scene/render_context.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPointDefault({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::shared().picture(file, *this));
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    if (texture_ && !texture_->empty()) {
        setContentSize({static_cast<float>(texture_->width), static_cast<float>(texture_->height)});
    } else {
        setContentSize({0, 0});
    }
}

void Sprite::draw(RenderContext& context, const Affine& nodeToTarget) {
    if (!texture_ || texture_->empty()) {
        return;
    }
    Quad quad;
    quad.texture = *texture_;
    // Content space is picture space: one unit per texel, origin bottom left.
    quad.transform = nodeToTarget;
    quad.flipX = flipX_;
    quad.flipY = flipY_;
    quad.color = color();
    quad.opacity = opacity();
    quad.blend = blend_;
    context.draw(quad, *this);
}

}  // namespace engine
