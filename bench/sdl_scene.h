// The benchmark scenes drawn by SDL2's software renderer into a 768 x 1024 RGBA surface,
// with linear filtering, alpha blending and alpha modulation: what one would use instead.
#pragma once

#include <vector>

#include "bench_scenes.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bench {

class SdlScene {
  public:
    explicit SdlScene(const Scene& scene);
    ~SdlScene();
    SdlScene(const SdlScene&) = delete;
    SdlScene& operator=(const SdlScene&) = delete;

    // Draws every placement (clearing first when the scene starts transparent) and waits
    // for the renderer to finish.
    void draw();

  private:
    const Scene& scene_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
};

}  // namespace bench
