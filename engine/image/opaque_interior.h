// The opaque interior of a picture: where it hides what lies below, so that the renderer
// need not draw what it covers.
#pragma once

#include "engine/image/texture.h"

namespace engine {

// The largest rectangle of fully opaque texels (alpha 255); empty when there is none.
TexelRect findOpaqueInterior(const Texture& texture);

}  // namespace engine
