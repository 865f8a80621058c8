// The recipe table: every look name a picture row may use.
#include "tools/assetgen/picture/recipe.h"

#include "tools/assetgen/picture/recipes_all.h"

namespace assetgen {

// Pairs each recipe name with the function that draws it and, for the svg, figure, overlay and
// panel entries, with the function that names the SVG templates it reads. The other entries hold
// null there, so a caller has to test that pointer before calling through it. A new recipe needs a
// declaration in recipes_all.h and a row in this table, or a lookup by name cannot find it.
const std::vector<Recipe>& recipes() {
    // Built once, on the first call: C++ lets one thread fill it while others wait, and being
    // const it needs no lock afterwards.
    static const std::vector<Recipe> table = {
        {"svg", drawSvgRecipe, svgRecipeTemplates},
        {"figure", drawFigureRecipe, figureTemplates},
        {"overlay", drawOverlayRecipe, figureTemplates},
        {"panel", drawPanelRecipe, figureTemplates},
        {"story", drawStoryRecipe, nullptr},
        {"button", drawButton, nullptr},
        {"label", drawLabel, nullptr},
        {"banner", drawBanner, nullptr},
        {"card", drawCard, nullptr},
        {"ring", drawRing, nullptr},
        {"hand", drawHand, nullptr},
        {"arrow", drawArrow, nullptr},
        {"dot", drawDot, nullptr},
        {"bar", drawBar, nullptr},
        {"meter", drawMeter, nullptr},
        {"clock", drawClock, nullptr},
        {"clock-hand", drawClockHand, nullptr},
        {"plate", drawPlate, nullptr},
        {"tube", drawTube, nullptr},
        {"clear", drawClear, nullptr},
        {"fill", drawFill, nullptr},
        {"tool", drawTool, nullptr},
        {"back", drawBack, nullptr},
        {"belly", drawBelly, nullptr},
        {"inside", drawInside, nullptr},
        {"arm", drawArm, nullptr},
        {"face-zoom", drawFaceZoom, nullptr},
        {"eyeball", drawEyeball, nullptr},
        {"retina", drawRetina, nullptr},
        {"mouth", drawMouth, nullptr},
        {"lips", drawLips, nullptr},
        {"dirt", drawDirt, nullptr},
        {"skin-section", drawSkinSection, nullptr},
        {"hair", drawHair, nullptr},
        {"beam", drawBeam, nullptr},
        {"shape", drawShape, nullptr},
        {"trocar", drawTrocar, nullptr},
        {"vignette", drawVignette, nullptr},
        {"drape", drawDrape, nullptr},
        {"bubble", drawBubble, nullptr},
        {"wire", drawWire, nullptr},
        {"water", drawWater, nullptr},
        {"air", drawAir, nullptr},
        {"icon", drawIcon, nullptr},
    };
    // The reference stays valid until static objects are destroyed at exit, so callers need not
    // copy the table.
    return table;
}

}  // namespace assetgen
