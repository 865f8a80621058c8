// A node that shows a picture: its content size is the picture's size (0 x 0 without
// one), anchored at its centre, drawn with its tint, opacity, mirroring and blend function.
#pragma once

#include <memory>
#include <string>

#include "engine/image/texture.h"
#include "engine/render/quad.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
  public:
    Sprite();
    // An empty sprite, or one showing the named picture of the asset folder; a missing or
    // unreadable picture gives an empty sprite (warned once by the texture cache).
    static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }
    static std::shared_ptr<Sprite> create(const std::string& file);

    // Swaps the picture and sets the content size to the new picture's size.
    void setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    const TexturePtr& texture() const { return texture_; }

    // Mirrors the picture within its own rectangle; the bounding box does not change.
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }

    // The two graphics constants {source, destination}; default source-over (1, 771).
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void draw(RenderContext& context, const Affine& nodeToTarget) override;

  private:
    TexturePtr texture_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

}  // namespace engine
