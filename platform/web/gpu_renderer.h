// The page's frames drawn by the GPU: each frame's draw list becomes vertices and draw
// calls for the page's WebGL2 drawer (gl_renderer.js), with every picture uploaded once
// and a canvas's changed texels uploaded again as it changes. The pixels are the CPU
// renderer's within the rounding of the GPU's filter: the same coverage (pixel centres),
// the same bilinear sampling clamped to the shown part, the same tint, opacity and blend
// constants. Where WebGL2 is missing the page draws on the CPU as before.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace web {

class GpuRenderer {
  public:
    // Asks the page for its WebGL2 drawer; false (and no further use) where there is none.
    bool start();

    // Draws the frame the list describes. With the target as the last frame left it (same
    // size, nothing drawn on it since), only the pixels that can differ are drawn again,
    // and a frame that changes nothing draws nothing.
    void present(const engine::render::DrawList& list);

    // The next present() draws the whole frame (the canvas was resized or lost).
    void forgetShownFrame() { shown_ = {}; }

  private:
    struct Picture {
        int id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t stamp = 0;
        std::uint32_t fingerprint = 0;
        std::uint64_t lastUsed = 0;  // in presented frames
    };

    // The drawer's picture for the quad's texels, uploaded (or brought up to date) first.
    int pictureFor(const engine::render::DrawItem& item);
    void upload(const Picture& picture, const std::uint32_t* pixels, engine::PixelRect texels);
    // A picture still shown though not drawn again this frame is not given back.
    void keepInUse(const engine::render::DrawItem& item);
    void forgetUnused();
    void addQuad(const engine::render::DrawItem& item);
    void addFill(engine::Color4B premultiplied, engine::PixelRect box, int targetHeight);
    void endBatch(int picture, engine::BlendFunc blend);

    // Keyed by where the texels are; the fingerprint tells a new picture in old memory.
    std::unordered_map<const std::uint32_t*, Picture> pictures_;
    int nextId_ = 1;  // 0 is the drawer's white texel, for fills
    std::uint64_t frames_ = 0;
    engine::render::DrawList shown_;

    // The frame being put together: 18 floats a vertex, four vertices a quad, and draw
    // calls as (picture, blend source, blend destination, first quad, quads).
    std::vector<float> vertices_;
    std::vector<std::int32_t> draws_;
    int batchStart_ = 0;
};

}  // namespace web
