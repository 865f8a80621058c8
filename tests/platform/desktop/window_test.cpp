// Runs on SDL's dummy video driver: windows with real surfaces that show nothing.
#include "platform/desktop/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using desktop::PixelSize;

TEST(FitPortrait, TheLargestExactThreeByFourWithinNineTenthsOfTheDisplay) {
    const struct {
        PixelSize usable, window;
    } cases[] = {
        {{1920, 1040}, {702, 936}},   // landscape desktop: the height decides
        {{1080, 1920}, {972, 1296}},  // portrait display: the width decides
        {{768, 1024}, {690, 920}},
        {{0, 0}, {3, 4}},
    };
    // For 1920 x 1040 the height allows 1040 * 9 / 10 = 936, and 936 * 3 / 4 = 702. For 768 x 1024
    // nine tenths are 691 x 921 in whole pixels, and the largest exact 3:4 within them is 230
    // times 3 x 4, or 690 x 920.
    for (const auto& c : cases) {
        const PixelSize got = desktop::fitPortrait(c.usable);
        EXPECT_EQ(got, c.window) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.width * 4, got.height * 3);
        // The floor of 4 is for the empty display, where the smallest exact window, 3 x 4, is
        // still larger than nine tenths of nothing.
        EXPECT_LE(got.height, std::max(c.usable.height * 9 / 10, 4));
    }
}

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    // Runs after the test body's locals are gone, so its windows are closed before the video
    // subsystem quits.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// The window surface's colour at a pixel, as 0xRRGGBB.
Uint32 shown(SDL_Window* window, int x, int y) {
    // Fetched afresh on each call, since a resize makes an earlier window surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // Rows are pitch bytes apart, which can be more than width times pixel size, so y has to step
    // by pitch.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 pixel = 0;
    // Copies only as many bytes as a pixel has; the rest of pixel stays zero. Copying also avoids
    // reading through a pointer that may not be aligned for Uint32.
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
}

TEST_F(Window, PresentsTheFramebufferTopRowFirstAsColoursOverBlack) {
    std::string error;
    auto window = desktop::DesktopWindow::open("test", {30, 40}, false, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->size(), (PixelSize{30, 40}));

    engine::Framebuffer frame(30, 40);
    frame.clear({0, 0, 255, 255});
    frame.row(0)[0] = 0xFF0000FFu;    // opaque red, top left (bytes R, G, B, A)
    // Premultiplied colour already includes its alpha, so over black it must show as 0x008000:
    // neither halved a second time nor raised back to full green.
    frame.row(39)[29] = 0x80008000u;  // green at half alpha, premultiplied, bottom right
    const desktop::Letterbox whole(window->size());
    window->present(frame, whole);
    EXPECT_EQ(shown(window->sdlWindow(), 0, 0), 0xFF0000u);
    EXPECT_EQ(shown(window->sdlWindow(), 29, 39), 0x008000u);
    EXPECT_EQ(shown(window->sdlWindow(), 15, 20), 0x0000FFu);

    // A frame of another size is stretched to fill the window.
    engine::Framebuffer small(3, 4);
    small.clear({255, 255, 0, 255});
    window->present(small, whole);
    // The far corner of the 30 x 40 window is yellow only if the 3 x 4 frame was scaled up; copied
    // unscaled, it would cover just the top left.
    EXPECT_EQ(shown(window->sdlWindow(), 29, 39), 0xFFFF00u);
}

TEST_F(Window, AWindowOfAnotherShapeShowsThePictureCentredAtThreeByFourAndSoftBarsBeside) {
    const engine::Color3B bar = desktop::Letterbox::kBarColour;
    const Uint32 barShown = (Uint32{bar.r} << 16) | (Uint32{bar.g} << 8) | bar.b;
    const struct {
        PixelSize window;
        SDL_Point inside[2], inBar[2];  // the picture's corners, points of the bars
    } cases[] = {
        // Wide: 60 x 80 in the middle of 120 x 80, bars left and right.
        {{120, 80}, {{30, 0}, {89, 79}}, {{29, 40}, {90, 40}}},
        // Tall: 60 x 80 in the middle of 60 x 120, bars above and below.
        {{60, 120}, {{0, 20}, {59, 99}}, {{30, 19}, {30, 100}}},
    };
    // The points sit on either side of each edge. In the wide window the picture covers x = 30 to
    // 89, so 29 and 90 must already show the bar colour; in the tall one it covers y = 20 to 99,
    // with 19 and 100 outside.
    for (const auto& c : cases) {
        std::string error;
        auto window = desktop::DesktopWindow::open("test", c.window, false, error);
        ASSERT_TRUE(window) << error;
        const desktop::Letterbox letterbox(window->size());
        engine::Framebuffer frame(60, 80);
        frame.clear({255, 0, 0, 255});
        window->present(frame, letterbox);
        for (const SDL_Point p : c.inside) {
            EXPECT_EQ(shown(window->sdlWindow(), p.x, p.y), 0xFF0000u) << p.x << "," << p.y;
        }
        for (const SDL_Point p : c.inBar) {
            EXPECT_EQ(shown(window->sdlWindow(), p.x, p.y), barShown) << p.x << "," << p.y;
        }
    }
}

TEST_F(Window, ALetterboxLaidOutForAnOldSizeGivesWayToTheSurfaceAsItIsNow) {
    // The window went from 120 x 80 (picture at x 30) to 60 x 80 before the frame was laid
    // out again: the parts of that frame would land beside the surface.
    std::string error;
    auto window = desktop::DesktopWindow::open("test", {60, 80}, false, error);
    ASSERT_TRUE(window) << error;
    const desktop::Letterbox stale(PixelSize{120, 80});
    engine::Framebuffer frame(60, 80);
    frame.clear({255, 0, 0, 255});
    engine::PixelRegion parts;
    parts.add(engine::PixelRect::ofSize(60, 80));
    window->present(frame, stale, parts);
    for (const SDL_Point p : {SDL_Point{0, 0}, SDL_Point{59, 79}, SDL_Point{30, 40}}) {
        EXPECT_EQ(shown(window->sdlWindow(), p.x, p.y), 0xFF0000u) << p.x << "," << p.y;
    }
}

TEST_F(Window, AZeroSizeFitsTheDisplayAndFullScreenToggles) {
    std::string error;
    auto window = desktop::DesktopWindow::open("test", {}, false, error);
    ASSERT_TRUE(window) << error;
    // Kept to compare with the size after both toggles. The exact figure depends on the display,
    // so only its 3:4 shape is checked.
    const PixelSize size = window->size();
    EXPECT_EQ(size.width * 4, size.height * 3);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    window->toggleFullscreen();
    EXPECT_NE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(window->size(), (PixelSize{display.w, display.h}));
    window->toggleFullscreen();
    EXPECT_EQ(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(window->size(), size) << "back to the windowed size";
}

// There is no earlier windowed size to go back to here, so the 30 x 40 given to open has to be
// remembered while the window is full screen.
TEST_F(Window, AWindowOpenedFullScreenLeavesItForTheSizeItWasAskedFor) {
    std::string error;
    auto window = desktop::DesktopWindow::open("test", {30, 40}, true, error);
    ASSERT_TRUE(window) << error;
    window->toggleFullscreen();
    EXPECT_EQ(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(window->size(), (PixelSize{30, 40}));
}

}  // namespace
