// The benchmark scenes, generated from a fixed seed: a busy frame of full-screen layers
// and sprites, and a razor stroke of eraser stamps on the shaving canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/texture.h"
#include "engine/render/framebuffer.h"
#include "engine/render/quad.h"

namespace bench {

constexpr int screenWidth = 768;
constexpr int screenHeight = 1024;

// A picture placed like a sprite: anchored at its centre, turned clockwise by `rotation`
// degrees and scaled about that centre.
struct Placement {
    int picture = 0;
    float x = 0, y = 0;  // centre, design units, y up
    float rotation = 0;
    float scale = 1;
    std::uint8_t opacity = 255;
    engine::BlendFunc blend;
};

struct Scene {
    std::vector<engine::Texture> pictures;  // premultiplied
    std::vector<Placement> placements;      // in drawing order
    int startPicture = -1;  // picture the target holds before drawing; -1: transparent
};

Scene busyFrame();    // 6 full-screen layers with alpha, then 250 sprites of 30 to 250 px
Scene razorStroke();  // 300 stamps of 80 x 80 px at random angles, blend (770, 0)

// How the rasterizer reaches a placement's texels, to see where a frame's time goes: a
// full-screen layer, a sprite copied texel for texel, one half a texel off (an odd side
// about a whole-pixel centre), one scaled, one turned.
enum class Reach { layer, straight, halfShifted, scaled, turned };
Reach reachOf(const Scene& scene, const Placement& p);
// The scene with only the placements reached that way, and only the pictures they show.
Scene onlyReached(const Scene& scene, Reach reach);

engine::Affine transformOf(const Placement& p, const engine::Texture& picture);
void drawScene(engine::Framebuffer& target, const Scene& scene);
// Pixels the scene's quads cover on the screen, counted like the rasterizer counts them.
long coveredPixels(const Scene& scene);

}  // namespace bench
