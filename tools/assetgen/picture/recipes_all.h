// Every picture recipe, named in the table of recipes.cpp; the look settings each
// one reads are listed in recipes.md.
#pragma once

#include "tools/assetgen/picture/recipe.h"

namespace assetgen {

// figures, overlays, panels and story pop-ups
std::string drawFigureRecipe(cairo_t* cr, const PictureRequest& request);
std::string drawOverlayRecipe(cairo_t* cr, const PictureRequest& request);
std::string drawPanelRecipe(cairo_t* cr, const PictureRequest& request);
std::string drawStoryRecipe(cairo_t* cr, const PictureRequest& request);
// Serves the figure, overlay and panel recipes alike, so a template that one of them starts to
// read has to be reported here for up-to-date checks to notice its changes.
std::vector<std::string> figureTemplates(const PictureRequest& request);

// interface pieces
std::string drawButton(cairo_t* cr, const PictureRequest& request);
std::string drawLabel(cairo_t* cr, const PictureRequest& request);
std::string drawBanner(cairo_t* cr, const PictureRequest& request);
std::string drawCard(cairo_t* cr, const PictureRequest& request);
std::string drawRing(cairo_t* cr, const PictureRequest& request);
std::string drawHand(cairo_t* cr, const PictureRequest& request);
std::string drawArrow(cairo_t* cr, const PictureRequest& request);
std::string drawDot(cairo_t* cr, const PictureRequest& request);
std::string drawBar(cairo_t* cr, const PictureRequest& request);
std::string drawMeter(cairo_t* cr, const PictureRequest& request);
std::string drawClock(cairo_t* cr, const PictureRequest& request);
std::string drawClockHand(cairo_t* cr, const PictureRequest& request);
std::string drawPlate(cairo_t* cr, const PictureRequest& request);
std::string drawTube(cairo_t* cr, const PictureRequest& request);
std::string drawClear(cairo_t* cr, const PictureRequest& request);
std::string drawFill(cairo_t* cr, const PictureRequest& request);

// instruments
std::string drawTool(cairo_t* cr, const PictureRequest& request);

// bodies and close-ups
std::string drawBack(cairo_t* cr, const PictureRequest& request);
// Centres the 768 by 1024 scene in the row: a 968 by 1224 picture shifts it by 100 pixels each
// way.
std::string drawBelly(cairo_t* cr, const PictureRequest& request);
// The glow is fixed around (384,512) while the pale blotches spread over the row's own size.
std::string drawInside(cairo_t* cr, const PictureRequest& request);
std::string drawArm(cairo_t* cr, const PictureRequest& request);
// The opening's path is copied before the clearing fill consumes it, then stroked as the rim. With
// open=1 it measures 380 by 285 pixels, otherwise 350 by 175.
std::string drawFaceZoom(cairo_t* cr, const PictureRequest& request);
std::string drawEyeball(cairo_t* cr, const PictureRequest& request);
std::string drawRetina(cairo_t* cr, const PictureRequest& request);
// With window= it paints the same face as drawLips, clipped to that rectangle, so both rows need
// the same four numbers. A missing or malformed window leaves the teeth uncovered.
std::string drawMouth(cairo_t* cr, const PictureRequest& request);
std::string drawLips(cairo_t* cr, const PictureRequest& request);
// Blot centres keep 20 pixels from the edges and radii stay below 16, so no blot is cut off.
std::string drawDirt(cairo_t* cr, const PictureRequest& request);
// The zigzag border alternates between 60 and 72 pixels down; the pale spots start at 140, so the
// row must be taller than 180.
std::string drawSkinSection(cairo_t* cr, const PictureRequest& request);
std::string drawHair(cairo_t* cr, const PictureRequest& request);
// phase=2 widens the glow from 26 to 34 pixels and the core from 8 to 12.
std::string drawBeam(cairo_t* cr, const PictureRequest& request);

// props
std::string drawShape(cairo_t* cr, const PictureRequest& request);
std::string drawTrocar(cairo_t* cr, const PictureRequest& request);
std::string drawDrape(cairo_t* cr, const PictureRequest& request);
std::string drawVignette(cairo_t* cr, const PictureRequest& request);
std::string drawBubble(cairo_t* cr, const PictureRequest& request);
std::string drawWire(cairo_t* cr, const PictureRequest& request);
std::string drawWater(cairo_t* cr, const PictureRequest& request);
std::string drawAir(cairo_t* cr, const PictureRequest& request);
// The small picture on a selection card: teeth, tummy, eye or laser.
void drawArtIcon(cairo_t* cr, const std::string& art, double cx, double cy, double size);

// the desktop icon
std::string drawIcon(cairo_t* cr, const PictureRequest& request);

// whole-picture SVG templates
std::string drawSvgRecipe(cairo_t* cr, const PictureRequest& request);
// Must name what drawSvgRecipe reads for the same row, or an edited template could leave an old
// picture in place.
std::vector<std::string> svgRecipeTemplates(const PictureRequest& request);

}  // namespace assetgen
