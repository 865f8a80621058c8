// Close-ups of the patients' bodies: the back of the laser patient in its layers,
// the tummy, the inside of the abdomen, the arm, the eye, the open mouth, and the
// magnified skin with its hairs and the laser beam.
#include <cmath>
#include <cstdint>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/figures.h"
#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {
namespace {

const Colour kSkin = {0.953, 0.776, 0.647, 1};
const Colour kInk = {0.24, 0.21, 0.31, 1};

// A tiny fixed-seed generator: scattered details (hairs, freckles) must be the same
// in every run.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525U + 1013904223U;
        return (state_ >> 8) / 16777216.0;
    }

  private:
    std::uint32_t state_;
};

// The laser patient's back in screen coordinates (top-left origin): shoulders just
// under the top of the screen, filling it down to the bottom.
void backPath(cairo_t* cr) {
    cairo_move_to(cr, 300, 40);
    cairo_curve_to(cr, 300, 110, 230, 130, 120, 150);
    cairo_curve_to(cr, 10, 170, -30, 260, -20, 420);
    cairo_line_to(cr, -20, 1044);
    cairo_line_to(cr, 788, 1044);
    cairo_line_to(cr, 788, 420);
    cairo_curve_to(cr, 798, 260, 758, 170, 648, 150);
    cairo_curve_to(cr, 538, 130, 468, 110, 468, 40);
    cairo_close_path(cr);
}

void backDetails(cairo_t* cr) {
    setColour(cr, {0.75, 0.5, 0.4, 0.6});
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 384, 200);
    cairo_curve_to(cr, 380, 500, 390, 700, 384, 1000);
    cairo_move_to(cr, 170, 300);
    cairo_curve_to(cr, 230, 380, 300, 400, 320, 360);
    cairo_move_to(cr, 598, 300);
    cairo_curve_to(cr, 538, 380, 468, 400, 448, 360);
    cairo_stroke(cr);
}

// The treatment area: the part of the back the foam, ointment and laser cover.
void treatmentArea(cairo_t* cr) {
    roundedRect(cr, 12, 160, 744, 850, 90);
}

// A wash over the treatment area that fades out before its edge, inside the back's own
// outline: no seam shows where the layer ends.
void treatmentWash(cairo_t* cr, Colour colour) {
    cairo_save(cr);
    backPath(cr);
    cairo_clip(cr);
    cairo_translate(cr, 384, 585);
    cairo_scale(cr, 372.0 / 425.0, 1);
    cairo_pattern_t* wash = cairo_pattern_create_radial(0, 0, 0, 0, 0, 425);
    cairo_pattern_add_color_stop_rgba(wash, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(wash, 0.7, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(wash, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, wash);
    cairo_paint(cr);
    cairo_pattern_destroy(wash);
    cairo_restore(cr);
}

}  // namespace

std::string drawBack(cairo_t* cr, const PictureRequest& request) {
    const Look& look = request.look;
    double ax = 384;
    double ay = 512;
    parsePoint(look.get("at", "384,512"), ax, ay);
    cairo_translate(cr, 384 - ax, ay - 512);
    const std::string layer = look.get("layer");
    if (layer == "skin" || layer == "shaved") {
        backPath(cr);
        fillOutlined(cr, kSkin, 7);
        backDetails(cr);
        if (layer == "shaved") {
            // Smooth, a little rosy, with the tiny dots of shaved follicles.
            treatmentWash(cr, {1, 0.85, 0.8, 0.35});
            cairo_save(cr);
            Scatter scatter(7);
            for (int i = 0; i < 260; ++i) {
                circle(cr, 40 + scatter.next() * 690, 190 + scatter.next() * 800, 1.8);
            }
            setColour(cr, {0.55, 0.35, 0.3, 0.5});
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (layer == "hair") {
        Scatter scatter(3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, parseColour("#4a2e1f"));
        cairo_set_line_width(cr, 4.5);
        for (int i = 0; i < 240; ++i) {
            const double x = 40 + scatter.next() * 690;
            const double y = 200 + scatter.next() * 790;
            const double lean = scatter.next() < 0.5 ? -1 : 1;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + lean * 10, y - 10, x - lean * 6, y - 20, x + lean * 8, y - 30);
        }
        cairo_stroke(cr);
    } else if (layer == "sheen") {
        treatmentWash(cr, {1, 0.97, 0.75, 0.55});
        Scatter scatter(11);
        for (int i = 0; i < 40; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 60 + scatter.next() * 650, 220 + scatter.next() * 760);
            cairo_scale(cr, 1, 0.4);
            circle(cr, 0, 0, 20 + scatter.next() * 20);
            cairo_restore(cr);
        }
        setColour(cr, {1, 1, 1, 0.7});
        cairo_fill(cr);
    } else if (layer == "red") {
        // A rosy flush on the treated skin.
        treatmentWash(cr, {0.95, 0.42, 0.45, 0.75});
    } else if (layer == "outline") {
        treatmentArea(cr);
        const double dashes[] = {26, 16};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_line_width(cr, 7);
        setColour(cr, parseColour("#ff5a5a"));
        cairo_stroke(cr);
    } else {
        return "unknown back layer '" + layer + "'";
    }
    return {};
}

// The tummy from above inside a green drape; the navel at (383,330) and the port
// marks where the scene draws them. A picture larger than the screen keeps the screen
// in its middle, the drape filling the margin.
std::string drawBelly(cairo_t* cr, const PictureRequest& request) {
    setColour(cr, parseColour("#5fbf9a"));
    cairo_paint(cr);
    cairo_translate(cr, (request.width() - 768) / 2, (request.height() - 1024) / 2);
    cairo_move_to(cr, 60, 120);
    cairo_curve_to(cr, 250, 60, 520, 60, 708, 120);
    cairo_curve_to(cr, 760, 500, 740, 800, 640, 1000);
    cairo_line_to(cr, 128, 1000);
    cairo_curve_to(cr, 28, 800, 8, 500, 60, 120);
    fillOutlined(cr, kSkin, 7);
    // Navel.
    cairo_save(cr);
    cairo_translate(cr, 383, 1024 - 330);
    cairo_scale(cr, 1, 0.7);
    circle(cr, 0, 0, 16);
    cairo_restore(cr);
    fillOutlined(cr, darker(kSkin, 0.2), 4);
    setColour(cr, {0.75, 0.5, 0.4, 0.5});
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 384, 180);
    cairo_line_to(cr, 384, 560);
    cairo_stroke(cr);
    return {};
}

std::string drawInside(cairo_t* cr, const PictureRequest& request) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(384, 512, 50, 384, 512, 700);
    cairo_pattern_add_color_stop_rgb(glow, 0, 0.96, 0.6, 0.6);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.6, 0.2, 0.25);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    Scatter scatter(5);
    for (int i = 0; i < 30; ++i) {
        cairo_save(cr);
        cairo_translate(cr, scatter.next() * request.width(), scatter.next() * request.height());
        cairo_scale(cr, 1, 0.6);
        circle(cr, 0, 0, 30 + scatter.next() * 50);
        cairo_restore(cr);
    }
    setColour(cr, {1, 0.8, 0.8, 0.25});
    cairo_fill(cr);
    return {};
}

// The patient's arm lying across the screen with the hand at the right; the vein
// passes under (481,577).
std::string drawArm(cairo_t* cr, const PictureRequest& /*request*/) {
    const double veinY = 1024 - 577;
    // Fingers first, so the palm's outline closes over their roots.
    for (int i = 0; i < 4; ++i) {
        roundedRect(cr, 640, veinY - 120 + i * 58, 150, 48, 24);
        fillOutlined(cr, kSkin, 6);
    }
    cairo_move_to(cr, -20, veinY - 150);
    cairo_curve_to(cr, 300, veinY - 170, 560, veinY - 140, 680, veinY - 130);
    cairo_curve_to(cr, 740, veinY - 120, 740, veinY + 140, 680, veinY + 150);
    cairo_curve_to(cr, 560, veinY + 170, 300, veinY + 180, -20, veinY + 170);
    cairo_close_path(cr);
    fillOutlined(cr, kSkin, 7);
    roundedRect(cr, 600, veinY + 110, 110, 46, 23);
    fillOutlined(cr, kSkin, 6);
    cairo_move_to(cr, 40, veinY + 10);
    cairo_curve_to(cr, 300, veinY - 20, 500, veinY + 20, 700, veinY);
    setColour(cr, {0.45, 0.55, 0.85, 0.6});
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    return {};
}

// A big face around one eye. The eye opening is cut out: the eyeball and the socket
// are drawn behind the face.
std::string drawFaceZoom(cairo_t* cr, const PictureRequest& request) {
    const bool open = request.look.get("open") == "1";
    setColour(cr, parseColour("#e8b48f"));
    cairo_paint(cr);
    const double cx = 396;
    const double cy = 1024 - 492;
    cairo_move_to(cr, cx - 260, cy - 230);
    cairo_curve_to(cr, cx - 120, cy - 290, cx + 120, cy - 290, cx + 260, cy - 220);
    cairo_set_line_width(cr, 36);
    setColour(cr, parseColour("#2f2a2a"));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, open ? 0.75 : 0.5);
    circle(cr, 0, 0, open ? 190 : 175);
    cairo_restore(cr);
    cairo_path_t* hole = cairo_copy_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_append_path(cr, hole);
    cairo_path_destroy(hole);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return {};
}

std::string drawEyeball(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double r = w / 2 - 4;
    circle(cr, w / 2, w / 2, r);
    fillOutlined(cr, parseColour("#ffffff"), 5);
    const double iris = r * (request.look.get("big") == "1" ? 0.55 : 0.45);
    circle(cr, w / 2, w / 2, iris);
    fillOutlined(cr, parseColour("#6b4a2b"), 4);
    circle(cr, w / 2, w / 2, iris * 0.45);
    setColour(cr, kInk);
    cairo_fill(cr);
    circle(cr, w / 2 - iris * 0.35, w / 2 - iris * 0.35, iris * 0.18);
    setColour(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    return {};
}

std::string drawRetina(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    circle(cr, w / 2, w / 2, w / 2 - 6);
    fillOutlined(cr, parseColour("#f08a4b"), 6);
    setColour(cr, parseColour("#c2383a"));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.3;
        cairo_move_to(cr, w * 0.42, w * 0.5);
        cairo_curve_to(cr, w * 0.42 + std::cos(a) * w * 0.15, w * 0.5 + std::sin(a) * w * 0.1,
                       w * 0.5 + std::cos(a) * w * 0.3, w * 0.5 + std::sin(a) * w * 0.3,
                       w * 0.5 + std::cos(a) * w * 0.42, w * 0.5 + std::sin(a) * w * 0.42);
    }
    cairo_stroke(cr);
    circle(cr, w * 0.42, w * 0.5, w * 0.08);
    fillOutlined(cr, parseColour("#ffd88a"), 4);
    if (request.look.get("torn") == "1") {
        cairo_move_to(cr, w * 0.62, w * 0.3);
        cairo_curve_to(cr, w * 0.72, w * 0.34, w * 0.7, w * 0.42, w * 0.78, w * 0.46);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    return {};
}

// Teeth along the two arches of the tooth table (bottom-left screen coordinates).
namespace {

// The open mouth's outline, in the 768 x 1024 picture of the face.
void mouthPath(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 384, 1024 - 540);
    cairo_scale(cr, 1, 0.82);
    circle(cr, 0, 0, 372);
    cairo_restore(cr);
}

// The face around the open mouth: skin, the lips' band and their outline. The mouth
// stays as it was (clear in the lips overlay, the teeth in the teeth picture).
void paintLips(cairo_t* cr) {
    // Everything outside the mouth: the skin, and the outer half of the lips' band.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 768, 1024);
    mouthPath(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    setColour(cr, parseColour("#f3c6a5"));
    cairo_paint(cr);
    mouthPath(cr);
    setColour(cr, parseColour("#e86f7e"));
    cairo_set_line_width(cr, 70);
    cairo_stroke(cr);
    cairo_restore(cr);
    mouthPath(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// window=X,Y,W,H (picture pixels, top left origin), or false when absent.
bool readWindow(const Look& look, double& x, double& y, double& w, double& h) {
    const std::string text = look.get("window");
    const auto middle = text.find(',', text.find(',') + 1);
    return middle != std::string::npos && parsePoint(text.substr(0, middle), x, y) &&
           parsePoint(text.substr(middle + 1), w, h);
}

}  // namespace

std::string drawMouth(cairo_t* cr, const PictureRequest& request) {
    struct Tooth {
        double x, y, s;
    };
    static const Tooth kTeeth[] = {
        {102, 666, 0.3}, {121, 684, 0.3}, {142, 697, 0.4}, {171, 732, 0.5}, {231, 752, 0.6},
        {319, 746, 1},   {416, 749, 1},   {506, 745, 0.7}, {565, 737, 0.5}, {602, 709, 0.4},
        {625, 690, 0.3}, {644, 674, 0.3}, {644, 446, 0.6}, {608, 397, 0.5}, {574, 338, 0.5},
        {510, 296, 0.5}, {457, 293, 0.5}, {407, 289, 0.5}, {353, 289, 0.5}, {304, 289, 0.5},
        {247, 303, 0.5}, {188, 345, 0.5}, {150, 383, 0.5}, {103, 445, 0.5}};
    setColour(cr, parseColour("#7a1f2b"));
    cairo_paint(cr);
    // Gums under each arch.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int arch = 0; arch < 2; ++arch) {
        for (int i = 0; i < 12; ++i) {
            const Tooth& t = kTeeth[arch * 12 + i];
            cairo_line_to(cr, t.x, 1024 - t.y + (arch == 0 ? -30 : 30));
        }
        setColour(cr, parseColour("#f28ba0"));
        cairo_set_line_width(cr, 90);
        cairo_stroke(cr);
    }
    circle(cr, 384, 1024 - 520, 120);
    setColour(cr, parseColour("#e35d6a"));
    cairo_fill(cr);
    for (const Tooth& t : kTeeth) {
        const double size = 40 + 50 * t.s;
        roundedRect(cr, t.x - size / 2, 1024 - t.y - size / 2, size, size * 1.1, size * 0.3);
        fillOutlined(cr, parseColour("#fffdf5"), 4);
    }
    if (request.look.get("bands") == "1") {
        for (const auto& [x, y] : {std::pair{105.0, 524.0}, std::pair{646.0, 524.0}}) {
            bandedMolar(cr, x, 1024 - y, 74, 93, 5);
        }
    }
    double x = 0, y = 0, w = 0, h = 0;
    if (readWindow(request.look, x, y, w, h)) {
        // The face the lips overlay leaves out at its window (window= as in the lips).
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        paintLips(cr);
        cairo_restore(cr);
    }
    return {};
}

// Lips and cheeks around the open mouth; the mouth itself is left transparent.
// A window in the face (window=) is left clear, so that a button the scene draws below the
// overlay shows through; the teeth picture paints the same face in the same window.
std::string drawLips(cairo_t* cr, const PictureRequest& request) {
    paintLips(cr);
    double x = 0, y = 0, w = 0, h = 0;
    if (readWindow(request.look, x, y, w, h)) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    return {};
}

std::string drawDirt(cairo_t* cr, const PictureRequest& request) {
    Scatter scatter(17);
    for (int i = 0; i < 70; ++i) {
        circle(cr, 20 + scatter.next() * (request.width() - 40),
               20 + scatter.next() * (request.height() - 40), 6 + scatter.next() * 10);
    }
    setColour(cr, {0.78, 0.66, 0.2, 0.75});
    cairo_fill(cr);
    return {};
}

std::string drawSkinSection(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    setColour(cr, parseColour("#f7c2b0"));
    cairo_rectangle(cr, 0, 40, w, h - 40);
    cairo_fill(cr);
    setColour(cr, parseColour("#f39a8a"));
    cairo_rectangle(cr, 0, 0, w, 60);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 60);
    for (int i = 0; i <= 16; ++i) {
        cairo_line_to(cr, i * w / 16, 60 + (i % 2 == 0 ? 0 : 12));
    }
    setColour(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Scatter scatter(23);
    for (int i = 0; i < 14; ++i) {
        circle(cr, scatter.next() * w, 140 + scatter.next() * (h - 180), 14 + scatter.next() * 12);
    }
    setColour(cr, {1, 0.9, 0.6, 0.8});
    cairo_fill(cr);
    return {};
}

// One hair rising out of the skin: the bulb low on the left, where the scene puts the
// glowing root (half the width - 75, half the height - 15), the tip up and right.
std::string drawHair(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    cairo_move_to(cr, w * 0.2, h - 40);
    cairo_curve_to(cr, w * 0.12, h * 0.55, w * 0.45, h * 0.35, w * 0.5, 16);
    strokeTwice(cr, 26, kInk, 18, parseColour("#5a3a24"));
    circle(cr, w * 0.2, h - 36, 26);
    fillOutlined(cr, parseColour("#8a5a3a"), 5);
    return {};
}

// A beam from the top-left to the bottom-right corner; rotated -45 by the scene it
// runs down to the hairs.
std::string drawBeam(cairo_t* cr, const PictureRequest& request) {
    const double w = request.width();
    const double h = request.height();
    const bool second = request.look.get("phase") == "2";
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, w - 20, h - 20);
    strokeTwice(cr, second ? 34 : 26, {1, 0.3, 0.85, 0.45}, second ? 12 : 8, {1, 0.95, 1, 1});
    circle(cr, w - 20, h - 20, second ? 30 : 22);
    setColour(cr, {1, 0.6, 0.95, 0.8});
    cairo_fill(cr);
    return {};
}

}  // namespace assetgen
