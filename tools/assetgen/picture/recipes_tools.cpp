// The `tool` recipe: every instrument the player picks up, drawn as a few rounded
// shapes. A held picture names its working tip (tip=X,Y, bottom-left origin) where
// the scene's invisible probe works; the tool is drawn from that tip back towards the
// picture's centre, where the finger holds it. Tool-bar icons have no tip and show
// the same instrument diagonally.
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/figures.h"
#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {
namespace {

const Colour kSteel = {0.78, 0.81, 0.86, 1};
const Colour kInk = {0.24, 0.21, 0.31, 1};

// A shape along the x axis from the tip (x = 0) back to x = length, `thick` across.
struct Axis {
    double length;
    double thick;
    bool flag;  // a per-kind variant: squeezed, lit, closed, idle, ...
    int frame;  // animation frame from 1
};

void rod(cairo_t* cr, double x0, double x1, double half, Colour colour, double outline = 4) {
    roundedRect(cr, x0, -half, x1 - x0, 2 * half, half);
    fillOutlined(cr, colour, outline);
}

void cone(cairo_t* cr, double x0, double x1, double half0, double half1, Colour colour) {
    cairo_move_to(cr, x0, -half0);
    cairo_line_to(cr, x1, -half1);
    cairo_line_to(cr, x1, half1);
    cairo_line_to(cr, x0, half0);
    cairo_close_path(cr);
    fillOutlined(cr, colour, 4);
}

void shine(cairo_t* cr, double x0, double x1, double y) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    setColour(cr, {1, 1, 1, 0.7});
    cairo_stroke(cr);
}

using AxisDrawer = std::function<void(cairo_t*, const Axis&)>;

const std::map<std::string, AxisDrawer>& axisTools() {
    static const std::map<std::string, AxisDrawer> tools = {
        {"razor",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, a.thick * 0.3, a.length, a.thick * 0.16, parseColour("#7ed957"));
             roundedRect(cr, -a.thick * 0.18, -a.thick * 0.5, a.thick * 0.42, a.thick, 10);
             fillOutlined(cr, parseColour("#5ad1ff"), 4);
             if (a.flag) {
                 circle(cr, -a.thick * 0.1, -a.thick * 0.25, a.thick * 0.2);
                 circle(cr, -a.thick * 0.05, a.thick * 0.2, a.thick * 0.22);
                 fillOutlined(cr, parseColour("#ffffff"), 3);
             }
         }},
        {"ointment",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.5, a.thick * 0.12, a.thick * 0.2, parseColour("#ffffff"));
             cairo_move_to(cr, a.thick * 0.5, -a.thick * 0.36);
             cairo_line_to(cr, a.length, -a.thick * 0.5);
             cairo_line_to(cr, a.length, a.thick * 0.5);
             cairo_line_to(cr, a.thick * 0.5, a.thick * 0.36);
             cairo_close_path(cr);
             fillOutlined(cr, parseColour("#ffc857"), 4);
             shine(cr, a.thick * 0.7, a.length - 20, -a.thick * 0.2);
         }},
        {"laser",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.6, a.thick * 0.12, a.thick * 0.3, kSteel);
             rod(cr, a.thick * 0.5, a.length, a.thick * 0.32, parseColour("#b28dff"));
             roundedRect(cr, a.length * 0.45, -a.thick * 0.85, a.length * 0.3, a.thick * 0.6, 14);
             fillOutlined(cr, parseColour("#8f6ae6"), 4);
             circle(cr, a.length * 0.6, -a.thick * 0.55, a.thick * 0.12);
             fillOutlined(cr, parseColour("#ff4fd8"), 3);
             shine(cr, a.thick * 0.8, a.length - 20, -a.thick * 0.15);
         }},
        {"iodine",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, a.thick * 0.4, a.length, a.thick * 0.08, parseColour("#f5d9a8"));
             circle(cr, a.thick * 0.15, 0, a.thick * 0.32);
             fillOutlined(cr, parseColour("#c8742a"), 4);
         }},
        {"scalpel",
         [](cairo_t* cr, const Axis& a) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, a.thick * 0.3, -a.thick * 0.45, a.thick * 0.8, -a.thick * 0.3,
                            a.thick * 0.9, -a.thick * 0.05);
             cairo_line_to(cr, a.thick * 0.9, a.thick * 0.12);
             cairo_close_path(cr);
             fillOutlined(cr, kSteel, 4);
             rod(cr, a.thick * 0.85, a.length, a.thick * 0.13, parseColour("#5ad1ff"));
         }},
        {"co2",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.35, a.thick * 0.1, a.thick * 0.18, kSteel);
             rod(cr, a.thick * 0.3, a.length, a.thick * 0.12, parseColour("#8fd3ff"));
         }},
        {"camera",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.7, a.thick * 0.1, kSteel);
             circle(cr, a.thick * 0.06, 0, a.thick * 0.07);
             fillOutlined(cr, parseColour("#5ad1ff"), 2);
             rod(cr, a.length * 0.65, a.length, a.thick * 0.3, parseColour("#7a8cff"));
         }},
        {"clamp",
         [](cairo_t* cr, const Axis& a) {
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, 0, side * a.thick * 0.06);
                 cairo_line_to(cr, a.thick * 0.9, side * a.thick * 0.16);
                 cairo_line_to(cr, a.length * 0.9, side * a.thick * 0.3);
                 strokeTwice(cr, a.thick * 0.12, kInk, a.thick * 0.07, kSteel);
                 circle(cr, a.length * 0.93, side * a.thick * 0.32, a.thick * 0.14);
                 fillOutlined(cr, parseColour("#ffb020"), 4);
             }
         }},
        {"clipper",
         [](cairo_t* cr, const Axis& a) {
             const double open = a.flag ? 0.02 : 0.12;
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, 0, side * a.thick * open);
                 cairo_line_to(cr, a.thick * 0.6, side * a.thick * 0.05);
                 cairo_set_line_width(cr, a.thick * 0.1);
                 setColour(cr, kInk);
                 cairo_stroke(cr);
             }
             rod(cr, a.thick * 0.5, a.length * 0.8, a.thick * 0.07, kSteel);
             rod(cr, a.length * 0.75, a.length, a.thick * 0.2, parseColour("#52c7a0"));
         }},
        {"scissors",
         [](cairo_t* cr, const Axis& a) {
             const double open = 0.32 - 0.07 * (a.frame - 1);
             for (const double side : {-1.0, 1.0}) {
                 cairo_save(cr);
                 cairo_translate(cr, a.thick * 0.9, 0);
                 cairo_rotate(cr, side * open);
                 cairo_move_to(cr, 0, 0);
                 cairo_line_to(cr, -a.thick * 0.9, side * a.thick * 0.02);
                 cairo_line_to(cr, -a.thick * 0.1, side * a.thick * 0.12);
                 cairo_close_path(cr);
                 fillOutlined(cr, kSteel, 4);
                 cairo_move_to(cr, 0, 0);
                 cairo_line_to(cr, a.length - a.thick * 1.3, side * a.thick * 0.25);
                 cairo_set_line_width(cr, a.thick * 0.1);
                 setColour(cr, kInk);
                 cairo_stroke(cr);
                 circle(cr, a.length - a.thick * 1.1, side * a.thick * 0.3, a.thick * 0.2);
                 fillOutlined(cr, parseColour("#ff8fb1"), 5);
                 cairo_restore(cr);
             }
         }},
        {"cautery",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.thick * 0.5, a.thick * 0.04, a.thick * 0.12, kSteel);
             rod(cr, a.thick * 0.45, a.length, a.thick * 0.18, parseColour("#ffd166"));
             circle(cr, a.length * 0.45, -a.thick * 0.18, a.thick * 0.09);
             fillOutlined(cr, parseColour("#ff5a5a"), 3);
         }},
        {"stapler",
         [](cairo_t* cr, const Axis& a) {
             roundedRect(cr, 0, -a.thick * 0.25, a.length * 0.5, a.thick * 0.5, 16);
             fillOutlined(cr, parseColour("#9aa7b8"), 4);
             rod(cr, a.length * 0.4, a.length, a.thick * 0.16, parseColour("#52c7a0"));
         }},
        {"wipe",
         [](cairo_t* cr, const Axis& a) {
             roundedRect(cr, -a.thick * 0.3, -a.thick * 0.35, a.thick * 0.6, a.thick * 0.7, 12);
             fillOutlined(cr, parseColour("#ffffff"), 4);
             rod(cr, a.thick * 0.25, a.length, a.thick * 0.06, kSteel);
         }},
        {"needle",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.22, a.thick * 0.04, kSteel, 2);
             rod(cr, a.length * 0.2, a.length * 0.8, a.thick * 0.22, parseColour("#e9f6ff"));
             rod(cr, a.length * 0.8, a.length, a.thick * 0.08, parseColour("#7a8cff"));
         }},
        {"ivtube",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.thick * 0.5, a.thick * 0.05, kSteel, 2);
             roundedRect(cr, a.thick * 0.45, -a.thick * 0.2, a.thick * 0.5, a.thick * 0.4, 8);
             fillOutlined(cr, parseColour("#ffd166"), 4);
             cairo_move_to(cr, a.thick * 0.95, 0);
             cairo_curve_to(cr, a.length * 0.5, a.thick * 0.6, a.length * 0.7, -a.thick * 0.6,
                            a.length, 0);
             strokeTwice(cr, a.thick * 0.12, kInk, a.thick * 0.07, parseColour("#bfe6ff"));
         }},
        {"dropper",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.length * 0.45, a.thick * 0.05, a.thick * 0.16, parseColour("#e9f6ff"));
             circle(cr, a.length * 0.7, 0, a.thick * (a.flag ? 0.2 : 0.26));
             fillOutlined(cr, parseColour("#ff5a5a"), 4);
         }},
        {"speculum",
         [](cairo_t* cr, const Axis& a) {
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, 0, side * a.thick * 0.3);
                 cairo_curve_to(cr, a.length * 0.2, side * a.thick * 0.45, a.length * 0.5,
                                side * a.thick * 0.1, a.length, 0);
                 strokeTwice(cr, a.thick * 0.1, kInk, a.thick * 0.06, kSteel);
             }
         }},
        {"syringe",
         [](cairo_t* cr, const Axis& a) {
             const double push = 0.12 * (a.frame - 1) / 7.0;
             rod(cr, 0, a.length * 0.28, a.thick * 0.03, kSteel, 2);
             rod(cr, a.length * 0.25, a.length * 0.72, a.thick * 0.3, parseColour("#e9f6ff"));
             rod(cr, a.length * 0.27, a.length * (0.65 - push * 2.5), a.thick * 0.2,
                 parseColour("#bfe6ff"), 0);
             rod(cr, a.length * (0.7 - push * 2.5), a.length, a.thick * 0.1,
                 parseColour("#7a8cff"));
         }},
        {"freeze",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.55, a.thick * 0.05, kSteel);
             circle(cr, 0, 0, a.thick * 0.09);
             fillOutlined(cr, parseColour("#aef3ff"), 3);
             rod(cr, a.length * 0.5, a.length, a.thick * 0.2, parseColour("#5ad1ff"));
         }},
        {"polisher",
         [](cairo_t* cr, const Axis& a) {
             cairo_save(cr);
             cairo_rotate(cr, (a.frame - 1) * M_PI / 8);
             circle(cr, 0, 0, a.thick * 0.22);
             fillOutlined(cr, parseColour("#ffb3c7"), 4);
             cairo_move_to(cr, -a.thick * 0.2, 0);
             cairo_line_to(cr, a.thick * 0.2, 0);
             cairo_set_line_width(cr, 4);
             setColour(cr, kInk);
             cairo_stroke(cr);
             cairo_restore(cr);
             cone(cr, a.thick * 0.2, a.length, a.thick * 0.12, a.thick * 0.22,
                  parseColour("#e9f6ff"));
         }},
        {"waterpick",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.35, a.thick * 0.05, kSteel);
             rod(cr, a.length * 0.3, a.length, a.thick * 0.16,
                 parseColour(a.flag ? "#b7a6ff" : "#8fd3ff"));
         }},
        {"airsyringe",
         [](cairo_t* cr, const Axis& a) {
             rod(cr, 0, a.length * 0.35, a.thick * 0.05, kSteel);
             rod(cr, a.length * 0.3, a.length, a.thick * 0.16, parseColour("#ffd166"));
             circle(cr, a.length * 0.55, -a.thick * 0.16, a.thick * 0.08);
             fillOutlined(cr, parseColour("#7a8cff"), 3);
         }},
        {"suction",
         [](cairo_t* cr, const Axis& a) {
             cone(cr, 0, a.length * 0.3, a.thick * 0.14, a.thick * 0.08, parseColour("#e9f6ff"));
             rod(cr, a.length * 0.28, a.length, a.thick * 0.1, parseColour("#52c7a0"));
         }},
        {"bonding",
         [](cairo_t* cr, const Axis& a) {
             circle(cr, 0, 0, a.thick * 0.09);
             fillOutlined(cr, parseColour("#fff7c2"), 3);
             rod(cr, a.thick * 0.05, a.length, a.thick * 0.04, parseColour("#ffc857"), 3);
         }},
        {"bracket",
         [](cairo_t* cr, const Axis& a) {
             roundedRect(cr, -a.thick * 0.16, -a.thick * 0.16, a.thick * 0.32, a.thick * 0.32, 5);
             fillOutlined(cr, kSteel, 3);
             for (const double side : {-1.0, 1.0}) {
                 cairo_move_to(cr, a.thick * 0.1, side * a.thick * 0.12);
                 cairo_line_to(cr, a.length, side * a.thick * 0.2);
                 cairo_set_line_width(cr, a.thick * 0.08);
                 setColour(cr, kInk);
                 cairo_stroke(cr);
             }
         }},
        {"curing",
         [](cairo_t* cr, const Axis& a) {
             if (a.flag) {
                 circle(cr, 0, 0, a.thick * 0.35);
                 setColour(cr, {0.45, 0.55, 1, 0.45});
                 cairo_fill(cr);
             }
             cone(cr, 0, a.thick * 0.4, a.thick * 0.12, a.thick * 0.16, parseColour("#7a8cff"));
             rod(cr, a.thick * 0.35, a.length, a.thick * 0.16, parseColour("#e9f6ff"));
         }},
        {"band",
         [](cairo_t* cr, const Axis& a) {
             roundedRect(cr, -a.thick * 0.2, -a.thick * 0.16, a.thick * 0.4, a.thick * 0.32, 8);
             fillOutlined(cr, kSteel, 4);
             rod(cr, a.thick * 0.15, a.length, a.thick * 0.05, kInk, 2);
         }},
    };
    return tools;
}

// Tools with no single tip axis, drawn in the middle of the picture.
bool drawCentred(cairo_t* cr, const std::string& kind, double w, double h) {
    if (kind == "goggles") {
        for (const double side : {-1.0, 1.0}) {
            roundedRect(cr, w / 2 + side * w * 0.23 - w * 0.2, h * 0.15, w * 0.4, h * 0.7, h * 0.3);
            fillOutlined(cr, parseColour("#5ad1ff"), 5);
            circle(cr, w / 2 + side * w * 0.23 - w * 0.08, h * 0.35, h * 0.1);
            setColour(cr, {1, 1, 1, 0.8});
            cairo_fill(cr);
        }
        cairo_move_to(cr, w * 0.44, h * 0.45);
        cairo_line_to(cr, w * 0.56, h * 0.45);
        cairo_set_line_width(cr, h * 0.1);
        setColour(cr, kInk);
        cairo_stroke(cr);
        return true;
    }
    if (kind == "icebag") {
        cairo_move_to(cr, w * 0.5, h * 0.08);
        cairo_curve_to(cr, w * 0.95, h * 0.2, w * 0.98, h * 0.9, w * 0.5, h * 0.92);
        cairo_curve_to(cr, w * 0.02, h * 0.9, w * 0.05, h * 0.2, w * 0.5, h * 0.08);
        fillOutlined(cr, parseColour("#8fd3ff"), 5);
        roundedRect(cr, w * 0.4, h * 0.02, w * 0.2, h * 0.14, 6);
        fillOutlined(cr, parseColour("#5ad1ff"), 4);
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, w * (0.3 + 0.15 * i), h * (0.45 + 0.1 * (i % 2)), w * 0.12, w * 0.12,
                        5);
            fillOutlined(cr, parseColour("#e9f9ff"), 3);
        }
        return true;
    }
    if (kind == "cream") {
        roundedRect(cr, w * 0.25, h * 0.22, w * 0.5, h * 0.74, w * 0.12);
        fillOutlined(cr, parseColour("#ff8fb1"), 5);
        roundedRect(cr, w * 0.35, h * 0.1, w * 0.3, h * 0.14, 8);
        fillOutlined(cr, parseColour("#ffffff"), 4);
        roundedRect(cr, w * 0.55, h * 0.1, w * 0.22, h * 0.06, 6);
        fillOutlined(cr, parseColour("#ffffff"), 4);
        circle(cr, w * 0.5, h * 0.55, w * 0.14);
        fillOutlined(cr, parseColour("#ffffff"), 4);
        return true;
    }
    if (kind == "bandage") {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.5);
        roundedRect(cr, -w * 0.45, -h * 0.15, w * 0.9, h * 0.3, h * 0.15);
        fillOutlined(cr, parseColour("#ffd9b3"), 5);
        roundedRect(cr, -w * 0.15, -h * 0.12, w * 0.3, h * 0.24, 6);
        fillOutlined(cr, parseColour("#ffffff"), 3);
        cairo_restore(cr);
        return true;
    }
    if (kind == "elastic") {
        circle(cr, w / 2, h / 2, std::min(w, h) * 0.3);
        setColour(cr, parseColour("#ff6fb5"));
        cairo_set_line_width(cr, std::min(w, h) * 0.12);
        cairo_stroke(cr);
        return true;
    }
    if (kind == "archwire") {
        cairo_move_to(cr, w * 0.1, h * 0.3);
        cairo_curve_to(cr, w * 0.3, h * 0.85, w * 0.7, h * 0.85, w * 0.9, h * 0.3);
        strokeTwice(cr, 9, kInk, 5, kSteel);
        return true;
    }
    return false;
}

}  // namespace

std::string drawTool(cairo_t* cr, const PictureRequest& request) {
    const Look& look = request.look;
    const std::string kind = look.get("kind");
    const double w = request.width();
    const double h = request.height();
    const double shift = look.number("shift", 0);
    cairo_translate(cr, shift, 0);
    const double areaW = w - shift;
    double tipX = 0;
    double tipY = 0;
    const bool held = parsePoint(look.get("tip"), tipX, tipY);
    if (!held) {
        if (drawCentred(cr, kind, areaW, h)) {
            return {};
        }
        tipX = areaW * 0.27;
        tipY = h * 0.27;
    }
    tipY = h - tipY;
    if (kind == "cream") {
        // The can stands in the middle; its spout reaches the tip, where the foam comes out.
        cairo_move_to(cr, areaW / 2, h * 0.2);
        cairo_line_to(cr, tipX, tipY);
        strokeTwice(cr, 18, kInk, 10, parseColour("#ffffff"));
        drawCentred(cr, kind, areaW, h);
        return {};
    }
    const auto found = axisTools().find(kind);
    if (found == axisTools().end()) {
        return drawCentred(cr, kind, areaW, h) ? "" : "unknown tool kind '" + kind + "'";
    }
    // From the tip through the centre (the finger) and on past it a little.
    const double dx = areaW / 2 - tipX;
    const double dy = h / 2 - tipY;
    const double reach = std::hypot(dx, dy);
    const double length = held ? std::max(reach * 1.5, 60.0) : std::hypot(areaW, h) * 0.6;
    const double thick =
        held ? std::clamp(std::min(areaW, h) * 0.45, 50.0, 150.0) : std::min(areaW, h) * 0.42;
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, held ? std::atan2(dy, dx) : std::atan2(-h, areaW));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const bool flag = look.get("foam") == "1" || look.get("squeeze") == "1" ||
                      look.get("lit") == "1" || look.get("closed") == "1" ||
                      look.get("idle") == "1";
    found->second(cr, {length, thick, flag, static_cast<int>(look.number("frame", 1))});
    cairo_restore(cr);
    return {};
}

}  // namespace assetgen
