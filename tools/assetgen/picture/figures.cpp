// Character table and figure drawing.
#include "tools/assetgen/picture/figures.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "tools/assetgen/picture/draw.h"
#include "tools/assetgen/picture/svg.h"

namespace assetgen {
namespace {

struct Character {
    const char* name;
    const char* hidden;   // groups of the template this character does not wear
    const char* colours;  // class=colour pairs
};

// Every group the template has besides head and face is listed for each character,
// so that adding a group to the template never dresses someone by accident.
const Character kCharacters[] = {
    {"doctor", "hair-long,pigtails,hair-top,jersey-number,tie,glasses,coat,braces,eye-shield",
     "top=#4aa3df,top-dark=#3b8cc4"},
    {"john",
     "cap,coat,stethoscope,tie,jersey-number,glasses,hair-long,pigtails,hair-top,braces,eye-shield",
     "top=#9fd8ff,top-dark=#7cc0ec,hair=#6b4226"},
    {"jack", "cap,coat,stethoscope,jersey-number,hair-long,pigtails,hair-top,braces,eye-shield",
     "top=#5d6d8a,top-dark=#4b5a75,hair=#2f2a2a,skin=#e8b48f"},
    {"jess",
     "cap,coat,stethoscope,tie,jersey-number,glasses,hair-short,hair-long,braces,eye-shield",
     "top=#ff9ec7,top-dark=#f27aa7,iris=#3aa36b"},
    {"pitter", "cap,coat,stethoscope,tie,glasses,hair-long,pigtails,hair-top,braces,eye-shield",
     "top=#ff8a3d,top-dark=#e0702a,hair=#c2562b,skin=#f6d0b0"},
};

std::set<std::string> splitList(const std::string& text) {
    std::set<std::string> items;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) {
            items.insert(item);
        }
    }
    return items;
}

}  // namespace

bool parsePoint(const std::string& text, double& x, double& y) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    x = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + comma) {
        return false;
    }
    y = std::strtod(text.c_str() + comma + 1, &end);
    return end == text.c_str() + text.size();
}

std::string figureCss(const std::string& name, const Look& look, bool keepOverlays) {
    const Character* character = &kCharacters[0];
    for (const auto& candidate : kCharacters) {
        if (name == candidate.name) {
            character = &candidate;
        }
    }
    std::set<std::string> hidden = splitList(character->hidden);
    for (const auto& shown : splitList(look.get("show"))) {
        hidden.erase(shown);
    }
    for (const auto& extra : splitList(look.get("hide"))) {
        hidden.insert(extra);
    }
    if (!keepOverlays) {
        hidden.insert("blink");
        hidden.insert("mask");
    }
    std::string css;
    for (const auto& pair : splitList(character->colours)) {
        const auto equals = pair.find('=');
        css += fillRule("." + pair.substr(0, equals), pair.substr(equals + 1));
    }
    for (const auto& [key, value] : look.settings) {
        if (!key.empty() && key[0] == '.') {
            css += fillRule(key, value);
        }
    }
    // A recoloured top brings its darker trim along unless the row sets that too.
    if (look.settings.count(".top") != 0 && look.settings.count(".top-dark") == 0) {
        css += fillRule(".top-dark", toHex(darker(parseColour(look.get(".top")), 0.2)));
    }
    std::string ids;
    for (const auto& id : hidden) {
        ids += id + ",";
    }
    return css + hideRule(ids);
}

std::string drawFigure(cairo_t* cr, const std::filesystem::path& svgDir, const std::string& name,
                       const Look& look, double eyeX, double eyeY, double scale) {
    SvgDraw draw;
    draw.file = svgDir / (std::string(kFigureTemplate) + ".svg");
    draw.x = eyeX - scale * kFigureEyeX;
    draw.y = eyeY - scale * kFigureEyeY;
    draw.width = scale * kFigureWidth;
    draw.height = scale * kFigureHeight;
    const double bodyWidth = look.number("body", 1);
    if (bodyWidth == 1) {
        draw.css = figureCss(name, look, false);
        return drawSvg(cr, draw);
    }
    // A narrower body under the same head: the clothes first, squeezed about the
    // middle, then the head over them, as the template stacks them.
    const auto pass = [&](const char* hidden) {
        Look part = look;
        part.settings["hide"] = look.get("hide") + "," + hidden;
        draw.css = figureCss(name, part, false);
        return drawSvg(cr, draw);
    };
    cairo_save(cr);
    cairo_translate(cr, eyeX, 0);
    cairo_scale(cr, bodyWidth, 1);
    cairo_translate(cr, -eyeX, 0);
    std::string error = pass(kFigureHeadGroups);
    cairo_restore(cr);
    if (error.empty()) {
        error = pass(kFigureBodyGroups);
    }
    return error;
}

}  // namespace assetgen
