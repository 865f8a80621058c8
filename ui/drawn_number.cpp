// Lays the digit pictures out left to right by their widths.
#include "ui/drawn_number.h"

#include <cstdio>
#include <vector>

#include "engine/scene/sprite.h"

namespace carewynd {

// Builds the number in two passes: the first makes a sprite for each digit or dot and sums their
// widths, the second places them around the node's origin. Position and scale sit on the enclosing
// node, so the glyphs are measured unscaled. Text without digits or dots gives an empty node.
engine::Node* addDrawnNumber(engine::Node& parent, const std::string& text, engine::Vec2 centre,
                             float scale, int zOrder) {
    engine::Node* number = parent.addChild(engine::Node::create(), zOrder);
    number->setPosition(centre);
    number->setScale(scale);
    std::vector<engine::Sprite*> glyphs;
    float width = 0;
    for (const char c : text) {
        char picture[32];
        if (c >= '0' && c <= '9') {
            std::snprintf(picture, sizeof picture, "Gate_digit_%d.png", c - '0');
        } else if (c == '.') {
            std::snprintf(picture, sizeof picture, "%s", "Gate_dot.png");
        } else {
            continue;
        }
        glyphs.push_back(number->addChild(engine::Sprite::create(picture)));
        width += glyphs.back()->contentSize().width;
    }
    // The node's origin is the number's middle.
    float left = -width / 2;
    // Widths 20 and 30 start left at -25 and put the glyph centres at -15 and 10.
    for (engine::Sprite* glyph : glyphs) {
        const float w = glyph->contentSize().width;
        glyph->setPosition(left + w / 2, 0);
        left += w;
    }
    return number;
}

}  // namespace carewynd
