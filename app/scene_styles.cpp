// The shared members' per-scene values, one row per scene class.
#include <map>

#include "app/scene_registry.h"
#include "app/scene_style.h"

namespace carewynd {
namespace {

namespace n = scene_names;

constexpr const char* kFormPosi = "form_posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);";

// The defaults match those of SceneStyle. A row that sets its own log format must spell out the
// values before it. The counter flag stays true, so `log` must take the counter first, then x and
// y.
SceneStyle row(const char* name, BackKey back, Praise praise, bool whoosh = false,
               float slideOut = 1.0f, std::uint8_t pick = 252, const char* log = kFormPosi) {
    SceneStyle s;
    s.name = name;
    s.back = back;
    s.praise = praise;
    s.panelWhoosh = whoosh;
    s.panelSlideOutSeconds = slideOut;
    s.pickThreshold = pick;
    s.touchLogFormat = log;
    return s;
}

std::map<std::string, SceneStyle> makeTable() {
    using B = BackKey;
    using P = Praise;
    // The title's format has no %d, so the flag must be cleared with it; otherwise the counter
    // would be passed where the format expects x.
    SceneStyle title = row(n::kTitle, B::EndApplication, P::None);
    title.touchLogFormat = "Vec2(POSX*%2.0f,POSY*%2.0f)";
    title.touchLogHasCounter = false;
    const SceneStyle rows[] = {
        title,
        row(n::kSelection, B::ToTitle, P::None, false, 1.0f, 252,
            "abc_words_posi[%d]= Vec2(POSX*%2.0f,POSY*%2.0f)"),
        row(n::kIntroduction, B::ToSelectionStopAll, P::None),
        row(n::kWellDone, B::ToSelectionStopAll, P::None),
        row(n::kParentsCorner, B::ToTitle, P::None),
        row(n::kLaser, B::ToSelectionStopAll, P::DelayOnly, false, 1.0f, 252,
            "forms_Posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);"),
        row("LaserHairTrans_2View", B::ToSelectionStopAll, P::DelayOnly),
        row(n::kLaparoscopy1, B::ToSelectionStopHandle, P::DelayAndPraise, true),
        row(n::kLaparoscopy2, B::ToSelectionStopHandle, P::None, true),
        row(n::kLaparoscopy3, B::ToSelectionStopHandle, P::DelayAndPraise, true, 0.2f),
        row(n::kEye1, B::ToSelectionStopHandle, P::DelayOnly, false, 1.0f, 253),
        row(n::kEye2, B::ToSelectionStopHandleAndMusic, P::DelayOnly, false, 1.0f, 253),
        row(n::kBraces1, B::ToSelectionStopHandle, P::DelayAndPraise, true, 1.0f),
        row(n::kBraces2, B::ToSelectionStopHandle, P::DelayAndPraise, true, 1.0f, 252,
            "BracesTeethIndcation[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);"),
    };
    std::map<std::string, SceneStyle> table;
    for (const SceneStyle& s : rows) {
        // Keyed by the row's own name, so a second row with the same name would replace the first.
        table[s.name] = s;
    }
    return table;
}

}  // namespace

// The table is built on the first call. An unknown name is added with the default values, so later
// calls return the same row. References handed out stay valid, as a std::map does not move its
// entries when others are added.
const SceneStyle& sceneStyle(const std::string& className) {
    static std::map<std::string, SceneStyle> table = makeTable();
    auto it = table.find(className);
    if (it == table.end()) {
        SceneStyle s;
        s.name = className;
        it = table.emplace(className, s).first;
    }
    return it->second;
}

}  // namespace carewynd
