// Particle textures drawn with cairo: white shapes with soft edges, tinted by the
// particle colours in the game.
#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tools/assetgen/picture/png_write.h"
#include "tools/assetgen/sound/named_table.h"
#include "tools/assetgen/sound/particles.h"

namespace assetgen {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double kPi = std::numbers::pi;

// A soft round glow: full white in the middle, fading to nothing at the edge.
void glow(cairo_t* cr, double cx, double cy, double radius, double alpha) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, 1, 1, 1, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, pattern);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// An eight-pointed star: four long rays and four short ones, over a small glow.
void sparkle(cairo_t* cr, double size) {
    const double c = size / 2;
    glow(cr, c, c, size * 0.3, 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int ray = 0; ray < 8; ++ray) {
        const double length = (ray % 2 == 0 ? 0.48 : 0.26) * size;
        const double width = (ray % 2 == 0 ? 0.07 : 0.05) * size;
        const double a = ray * kPi / 4;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, c + dx * length, c + dy * length);
        cairo_line_to(cr, c - dy * width, c + dx * width);
        cairo_line_to(cr, c - dx * width * 0.5, c - dy * width * 0.5);
        cairo_line_to(cr, c + dy * width, c - dx * width);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Fills the current path with a milky white and strokes it with a light blue-grey rim.
void fillWithRim(cairo_t* cr, double fillAlpha, double rimWidth) {
    cairo_set_source_rgba(cr, 0.95, 0.97, 1, fillAlpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, rimWidth);
    cairo_set_source_rgba(cr, 0.76, 0.83, 0.92, 1);
    cairo_stroke(cr);
}

void highlight(cairo_t* cr, double x, double y, double radius) {
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

// A foam bubble: a milky disc, a darker rim and a bright highlight.
void bubble(cairo_t* cr, double size) {
    const double c = size / 2, r = size * 0.42;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    fillWithRim(cr, 0.8, size * 0.06);
    highlight(cr, c - r * 0.35, c - r * 0.35, r * 0.22);
}

// A falling drop, point up, with a highlight on its round belly.
void drop(cairo_t* cr, double size) {
    const double c = size / 2, r = size * 0.3, belly = size * 0.64;
    cairo_move_to(cr, c, size * 0.06);
    cairo_curve_to(cr, c + r * 0.3, size * 0.3, c + r, belly - r * 0.6, c + r, belly);
    cairo_arc(cr, c, belly, r, 0, kPi);
    cairo_curve_to(cr, c - r, belly - r * 0.6, c - r * 0.3, size * 0.3, c, size * 0.06);
    cairo_close_path(cr);
    fillWithRim(cr, 0.95, size * 0.04);
    highlight(cr, c - r * 0.4, belly - r * 0.2, r * 0.25);
}

struct Shape {
    std::string_view name;
    int size;  // pixels, square
    void (*draw)(cairo_t*, double);
};

constexpr Shape kShapes[] = {
    {"sparkle", 64, sparkle},
    {"puff", 64, [](cairo_t* cr, double size) { glow(cr, size / 2, size / 2, size / 2, 0.85); }},
    {"bubble", 32, bubble},
    {"drop", 32, drop},
};

}  // namespace

std::string writeParticleTexture(std::string_view shape, const std::filesystem::path& out) {
    const Shape* entry = findNamed(kShapes, shape);
    if (entry == nullptr) {
        return "unknown particle texture '" + std::string(shape) + "'";
    }
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry->size, entry->size),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    entry->draw(cr.get(), entry->size);
    cairo_surface_flush(surface.get());
    return writePng(surface.get(), out);
}

std::vector<std::string_view> particleTextureShapes() {
    return namesOf(kShapes);
}

}  // namespace assetgen
