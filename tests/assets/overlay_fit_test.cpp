// Blink and mask overlays land where their owner picture has the eyes and the face:
// each overlay is composed onto its owner at the position and scale the scenes use.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = CAREWYND_ASSET_DIR;

// Channels run from 0 to 1 and are not multiplied by alpha. The default value is fully
// transparent, so a sample outside a picture fails the alpha checks in the tests.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Owns one cairo surface for its whole life. Copying is deleted because two copies would both
// destroy the same surface.
class Picture {
  public:
    // Cairo reports a missing or unreadable file through the surface's status, not through a null
    // pointer, so callers check ok() before they sample pixels.
    explicit Picture(const std::string& file)
        : surface_(cairo_image_surface_create_from_png((kAssets / file).c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

    // The pixel at (x, y), top-left origin, un-premultiplied; transparent outside.
    Rgba at(double x, double y) const {
        // Rounds down instead of truncating: a plain cast would turn -0.5 into column 0 and read a
        // real pixel, while floor gives -1, which counts as outside.
        const int px = static_cast<int>(std::floor(x));
        const int py = static_cast<int>(std::floor(y));
        if (px < 0 || py < 0 || px >= width() || py >= height()) {
            return {};
        }
        // The stride is in bytes, so the row offset is added to the byte pointer before the cast
        // to 32-bit pixels. Rows may be padded, which is why width() * 4 is not used.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(surface_) + py * cairo_image_surface_get_stride(surface_));
        const std::uint32_t v = row[px];
        const double a = (v >> 24) / 255.0;
        // Avoids dividing by zero below; a fully transparent pixel has no colour to recover.
        if (a == 0) {
            return {};
        }
        // Cairo stores colour already multiplied by alpha. Pure red at alpha 128 is stored as red
        // 128, and 128/255 divided by 128/255 gives back 1.
        return {((v >> 16) & 0xff) / 255.0 / a, ((v >> 8) & 0xff) / 255.0 / a,
                (v & 0xff) / 255.0 / a, a};
    }

    // The centre of the opaque pixels in the columns [x0, x1).
    bool opaqueCentre(int x0, int x1, double& cx, double& cy) const {
        double sx = 0;
        double sy = 0;
        double n = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = x0; x < x1; ++x) {
                // Half-transparent edge pixels are left out, so soft borders do not pull the
                // centre.
                if (at(x, y).a > 0.9) {
                    // Half a pixel is added to count from the pixel's middle: a lone opaque pixel
                    // in column 4 gives 4.5, which at() floors back to column 4.
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
            }
        }
        // Without an opaque pixel there is no mean to take, and cx and cy keep the caller's
        // values.
        if (n == 0) {
            return false;
        }
        cx = sx / n;
        cy = sy / n;
        return true;
    }

  private:
    cairo_surface_t* surface_;
};

// Straight-line distance in RGB, from 0 to about 1.73. Alpha is ignored, so the tests check
// opacity separately.
double distance(const Rgba& a, const Rgba& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// x and y place the overlay's centre, not its corner, with y counted upwards from the owner's
// bottom edge; toOwner() relies on both.
struct Placement {
    std::string owner;
    std::string overlay;
    double x, y, scale;  // the overlay's position in the owner (bottom-left origin)
};

std::vector<Placement> blinkPlacements() {
    std::vector<Placement> list = {
        {"Charecter_doctor1.png", "MS_Man_eyeblink.png", 223, 854, 1},
        {"Charecter_doctor2.png", "MS_Female_eyeblink.png", 391, 792, 1},
        {"startingDoctor_Surgern.png", "_Doctor-Eyeblink.png", 222, 852, 0.9},
        {"startingDoctor_Surgern.png", "_Doctor-Eyeblink.png", 223, 851, 0.9},
        {"startingDoctor_patient.png", "LV_eyeblink.png", 233, 525, 0.6},
        {"Eye_OperationPateient.png", "EyeDrop_Eyeblink.png", 221, 588, 0.35},
        {"DV_patient.png", "ToothPatient-girl-eyeblink.png", 217, 498, 1},
        {"DV_doctor.png", "ToothGirl_Doctor-Eyeblink.png", 301, 861, 1},
        {"LG_patient.png", "Lapa_patient-eyeblink.png", 228, 649, 1},
        {"LG_surgern.png", "Lapa_doctor-eyeblink.png", 221, 794, 1},
        {"WD_Welldone_2.png", "_Doctor-Eyeblink.png", 204, 496, 1},
        {"Girl-Weldone.png", "Well_Girleyeblink.png", 207, 479, 1},
        {"LV_chararacter.png", "LV_Charecter_eyeblinklaser.png", 391, 885, 1},
        {"LG_Recovrycharacter.png", "Lapa_eyeblink.png", 245, 707, 1},
        {"DV_Recory_character.png", "ToothPatient-girl-eyeblink.png", 325, 739, 1.5},
        {"EV_character.png", "EyeDrop_Eyeblink.png", 392, 736, 1},
        // Scene position (394, 764) over the picture centred at (384, 482).
        {"Recovery_Character.png", "EyeDrop_Eyeblink.png", 394, 794, 0.78},
        {"popup-recovery.png", "_Doctor-Eyeblink.png", 72, 207, 0.58},
    };
    // The gaps in the numbers follow the pictures that exist, as in the formatNumbers() table of
    // code_names_test.cpp. A number without a file would end the blink test at its ASSERT.
    for (const int n :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 18, 19, 20, 21, 22, 23, 24}) {
        list.push_back({"LaserView_popUp_" + std::to_string(n) + ".png", "_Doctor-Eyeblink.png", 87,
                        193, 0.48});
    }
    for (int n = 1; n <= 34; ++n) {
        if (n != 7 && n != 31) {
            list.push_back({"Eye_PopText_" + std::to_string(n) + ".png", "_Doctor-Eyeblink.png", 87,
                            193, 0.48});
        }
    }
    for (int n = 1; n <= 39; ++n) {
        if (n == 14 || n == 16 || n == 36) {
            continue;
        }
        // On these four panels the blink sits 20 to the right and 1 lower than on the others of
        // the series.
        const bool moved = n == 15 || n == 19 || n == 23 || n == 26;
        list.push_back({"LG_PopText_" + std::to_string(n) + ".png", "_Doctor-Eyeblink.png",
                        moved ? 109.0 : 89.0, moved ? 192.0 : 193.0, 0.48});
    }
    for (int n = 1; n <= 38; ++n) {
        const std::string panel = "DentalBrac_PopText_" + std::to_string(n) + ".png";
        // The order of the branches matters: the last one takes every panel left over except 27,
        // which has no row of its own.
        if (n <= 4) {
            list.push_back({panel, "ToothGirl_Doctor-Eyeblink.png", 109, 178, 0.32});
        } else if (n == 37 || n == 38) {
            list.push_back({panel, "DV_Recovery_eyeBlink.png", 75, 217, 1});
        } else if (n != 27) {
            list.push_back({panel, "_Doctor-Eyeblink.png", 109, 178, 0.48});
        }
    }
    for (int n = 1; n <= 7; ++n) {
        list.push_back(
            {"Rec_Text_1_" + std::to_string(n) + ".png", "_Doctor-Eyeblink.png", 88, 193, 0.48});
    }
    return list;
}

// Maps a point of the overlay picture into the owner's top-left coordinates.
void toOwner(const Placement& p, const Picture& owner, const Picture& overlay, double ox, double oy,
             double& x, double& y) {
    // The overlay's centre lands on p.x, and other points move away from it by the scale. With p.x
    // 87, scale 0.48 and an overlay 100 wide, ox 70 gives 87 + 20 * 0.48 = 96.6.
    x = p.x + (ox - overlay.width() / 2.0) * p.scale;
    // Only p.y is flipped, since oy already counts downwards. In an owner 300 high, p.y 193 puts
    // the overlay's centre 107 below the top.
    y = owner.height() - p.y + (oy - overlay.height() / 2.0) * p.scale;
}

TEST(OverlayFit, EveryBlinkCoversOpenEyesInAFaceOfTheLidsColour) {
    for (const Placement& p : blinkPlacements()) {
        SCOPED_TRACE(p.owner + " + " + p.overlay);
        const Picture owner(p.owner);
        const Picture blink(p.overlay);
        // A failed ASSERT leaves the whole test, so the placements after a picture that does not
        // load go unchecked.
        ASSERT_TRUE(owner.ok() && blink.ok());
        double lx = 0, ly = 0, rx = 0, ry = 0;
        // Each half of the blink picture should hold one lid, so the two centres are the left and
        // the right eye. With an odd width the middle column goes to the right half.
        ASSERT_TRUE(blink.opaqueCentre(0, blink.width() / 2, lx, ly));
        ASSERT_TRUE(blink.opaqueCentre(blink.width() / 2, blink.width(), rx, ry));
        // Takes the lid's colour a fifth of the picture's height above the lid's centre;
        // subtracting moves up because at() counts y downwards.
        const Rgba lid = blink.at(lx, ly - blink.height() * 0.2);
        // Between the eyes the owner shows skin of the lids' colour...
        double bx = 0, by = 0;
        toOwner(p, owner, blink, (lx + rx) / 2, (ly + ry) / 2, bx, by);
        const Rgba bridge = owner.at(bx, by);
        EXPECT_GT(bridge.a, 0.9);
        EXPECT_LT(distance(bridge, lid), 0.12) << "skin between the eyes differs from the lids";
        // ...and under each lid an open eye, not skin.
        for (const auto& [cx, cy] : {std::pair{lx, ly}, std::pair{rx, ry}}) {
            double ex = 0, ey = 0;
            toOwner(p, owner, blink, cx, cy, ex, ey);
            const Rgba eye = owner.at(ex, ey);
            EXPECT_GT(eye.a, 0.9);
            // The eye is compared with this owner's own skin between the eyes, so the limit works
            // for any skin tone. A blink placed too far off would find skin here and fail.
            EXPECT_GT(distance(eye, bridge), 0.3) << "no eye under the lid at " << ex << "," << ey;
        }
    }
}

TEST(OverlayFit, TheMaskSitsOnTheFaceBelowTheEyes) {
    struct MaskPlacement {
        std::string panel;
        double eyeX, eyeY, maskX, maskY;
    };
    // The eye positions repeat those in blinkPlacements() for the same panels, so a change there
    // has to be made here too.
    std::vector<MaskPlacement> list = {{"LaserView_popUp_1.png", 87, 193, 89, 170},
                                       {"Eye_PopText_12.png", 87, 193, 89, 170},
                                       {"Rec_Text_1_3.png", 88, 193, 89, 170},
                                       {"DentalBrac_PopText_2.png", 109, 178, 110, 156},
                                       {"DentalBrac_PopText_20.png", 109, 178, 110, 156}};
    const Picture mask("PopUp_Mask.png");
    ASSERT_TRUE(mask.ok());
    for (const MaskPlacement& m : list) {
        SCOPED_TRACE(m.panel);
        const Picture panel(m.panel);
        ASSERT_TRUE(panel.ok());
        const Rgba bridge = panel.at(m.eyeX, panel.height() - m.eyeY);
        const Rgba under = panel.at(m.maskX, panel.height() - m.maskY);
        EXPECT_LT(distance(under, bridge), 0.12) << "the mask's centre is not on the face";
        EXPECT_GT(mask.at(mask.width() / 2.0, mask.height() / 2.0).a, 0.9);
        // The mask stays below the eyes: its top edge is under the lower eyelids.
        double top = 0;
        // Walks down the middle column to the first mostly opaque row, so transparent rows above
        // the mask do not count as its edge.
        for (int y = 0; y < mask.height(); ++y) {
            if (mask.at(mask.width() / 2.0, y).a > 0.5) {
                top = y;
                break;
            }
        }
        // Here y counts upwards, with the mask drawn at scale 1. A mask 40 high with 4 clear rows
        // on top, placed at 170, reaches 170 + 20 - 4 = 186, which passes below an eye line of 193
        // because the limit is 189.
        const double maskTopInPanel = m.maskY + mask.height() / 2.0 - top;
        EXPECT_LT(maskTopInPanel, m.eyeY - 4);
    }
}

}  // namespace
