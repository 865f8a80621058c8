// Reach along each axis: the finger positions whose tip box meets the target form one
// interval, which must overlap the open screen interval.
#include "procedures/laser/laser_reach.h"

namespace carewynd::laser {
namespace {

bool axisReaches(float tipExtent, float tipOffset, float targetMin, float targetMax,
                 float screenExtent) {
    const float lowest = targetMin - tipExtent / 2 - tipOffset;
    const float highest = targetMax + tipExtent / 2 - tipOffset;
    return highest > 0 && lowest < screenExtent;
}

}  // namespace

bool tipCanReach(engine::Size tipSize, engine::Vec2 tipOffset, const engine::Rect& target,
                 engine::Size screen) {
    return axisReaches(tipSize.width, tipOffset.x, target.minX(), target.maxX(), screen.width) &&
           axisReaches(tipSize.height, tipOffset.y, target.minY(), target.maxY(), screen.height);
}

}  // namespace carewynd::laser
