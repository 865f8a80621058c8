// SDL2 software rendering of the benchmark scenes.
#include "sdl_scene.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/render/pixel.h"

namespace bench {
namespace {

// SDL blends straight alpha, so it gets the pictures un-premultiplied.
std::vector<std::uint32_t> straightAlpha(const engine::Texture& t) {
    std::vector<std::uint32_t> out(t.pixels.size());
    for (std::size_t i = 0; i < t.pixels.size(); ++i) {
        const std::uint32_t p = t.pixels[i];
        const std::uint32_t a = engine::pixel::alpha(p);
        const auto un = [&](int c) {
            // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128, where plain division would give 127. Alpha 0 would divide by zero, so it yields
            // 0, and the cap covers channels larger than their alpha.
            return a == 0 ? 0u : std::min(255u, (engine::pixel::channel(p, c) * 255 + a / 2) / a);
        };
        out[i] = engine::pixel::pack(un(0), un(1), un(2), a);
    }
    return out;
}

}  // namespace

// Only a reference to the scene is kept, so the scene must outlive this object. draw() reads its
// placements again on every call.
SdlScene::SdlScene(const Scene& scene) : scene_(scene) {
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    // The renderer draws straight into surface_, so the surface has to exist first and be freed
    // last.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    for (const engine::Texture& picture : scene.pictures) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
        if (t == nullptr) {
            throw std::runtime_error(SDL_GetError());
        }
        const std::vector<std::uint32_t> pixels = straightAlpha(picture);
        SDL_UpdateTexture(t, nullptr, pixels.data(), picture.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Textures are kept in the order of scene.pictures, so a placement's picture index finds
        // both the picture and its texture.
        textures_.push_back(t);
    }
    if (scene.startPicture >= 0) {
        const std::vector<std::uint32_t> start =
            straightAlpha(scene.pictures[static_cast<std::size_t>(scene.startPicture)]);
        SDL_LockSurface(surface_);
        // Rows are copied one at a time because the surface's pitch may be larger than the 768 * 4
        // = 3072 bytes of a picture row. The start picture must be as wide as the screen and at
        // least as high.
        for (int y = 0; y < screenHeight; ++y) {
            std::memcpy(static_cast<char*>(surface_->pixels) + y * surface_->pitch,
                        start.data() + y * screenWidth, screenWidth * 4);
        }
        SDL_UnlockSurface(surface_);
    }
}

SdlScene::~SdlScene() {
    // Textures go before their renderer, because destroying a renderer also frees the textures
    // that belong to it.
    for (SDL_Texture* t : textures_) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SdlScene::draw() {
    // A scene with a start picture is not cleared, so each draw adds to the result of the last
    // one.
    if (scene_.startPicture < 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    for (const Placement& p : scene_.placements) {
        const engine::Texture& picture = scene_.pictures[static_cast<std::size_t>(p.picture)];
        SDL_Texture* t = textures_[static_cast<std::size_t>(p.picture)];
        // Placements can share a texture, so the opacity is set anew before each copy.
        SDL_SetTextureAlphaMod(t, p.opacity);
        // A placement's position is its centre. A 64 x 64 picture at scale 0.5 placed at (384,
        // 1000) gets left 384 - 16 = 368 and top 1024 - 1000 - 16 = 8.
        const float w = static_cast<float>(picture.width) * p.scale;
        const float h = static_cast<float>(picture.height) * p.scale;
        // SDL counts y downwards; its angles turn clockwise, like ours.
        const SDL_FRect dst{p.x - w / 2, static_cast<float>(screenHeight) - p.y - h / 2, w, h};
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
    }
    // SDL may queue render commands; flushing makes the drawing happen within the measured
    // iteration.
    SDL_RenderFlush(renderer_);
}

}  // namespace bench
