// The frame loop and scene changes. Scenes are released through local handles, so that a
// scene's destruction (which may reach the observer) never happens halfway through an
// update of the director's own fields.
#include "engine/director/director.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions/action_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/framebuffer.h"
#include "engine/scene/acting_node.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

static_assert(Director::kFramesPerSecond == Scheduler::kFramesPerSecond);

namespace {

// A scene left behind, replaced or dropped, runs none of its code again.
void leave(Scene* scene) {
    if (scene) {
        scene->markLeft();
    }
}

}  // namespace

Director& Director::shared() {
    // Never destroyed: scenes it still holds at exit are simply not torn down.
    static Director* director = [] {
        auto* d = new Director;
        d->installInputMapping();
        // A looping effect belongs to the scene whose code started it.
        setEffectOwnerSource([]() -> EffectOwner {
            const Node* acting = ActingNode::current();
            return acting ? sceneOf(*acting) : nullptr;
        });
        return d;
    }();
    return *director;
}

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
}

void Director::setDesignSize(Size units) {
    designSize_ = units;
    hasDesignSize_ = true;
}

Size Director::winSize() const {
    return hasDesignSize_ ? designSize_ : frameSize_;
}

Vec2 Director::convertWindowToDesign(Vec2 windowPixel) const {
    const Size design = winSize();
    if (frameSize_.width <= 0 || frameSize_.height <= 0) {
        return {};
    }
    // A touch cannot leave the glass: a mouse dragged out of the window, or a script's far
    // coordinates, stop at the screen's edge, so nothing the player lets go of lands where
    // it can no longer be seen or picked.
    const float x = windowPixel.x * design.width / frameSize_.width;
    const float y = (frameSize_.height - windowPixel.y) * design.height / frameSize_.height;
    return {std::clamp(x, 0.0f, design.width), std::clamp(y, 0.0f, design.height)};
}

Vec2 Director::convertDesignToWindow(Vec2 design) const {
    const Size units = winSize();
    if (units.width <= 0 || units.height <= 0) {
        return {};
    }
    return {design.x * frameSize_.width / units.width,
            frameSize_.height - design.y * frameSize_.height / units.height};
}

void Director::installInputMapping() {
    EventDispatcher::shared().setWindowToDesign(
        [this](Vec2 windowPixel) { return convertWindowToDesign(windowPixel); });
}

TexturePtr Director::picture(const std::string& file, const Node& asker) {
    if (const Scene* scene = sceneOf(asker)) {
        const bool inPlay = scene == running_.get() || scene == incoming_.get();
        if (scenePictures_[scene->name()].insert(file).second && inPlay) {
            keepPicturesInPlay();
        }
    }
    return textures_.get(file);
}

void Director::keepPicturesInPlay() {
    std::unordered_set<std::string> kept;
    for (const Scene* scene : {running_.get(), incoming_.get()}) {
        if (scene == nullptr) {
            continue;
        }
        if (const auto found = scenePictures_.find(scene->name()); found != scenePictures_.end()) {
            kept.insert(found->second.begin(), found->second.end());
        }
    }
    textures_.keep(std::move(kept));
    // Pictures the newest scene swaps to later in its play: decoded before it starts rather
    // than in the middle of a step.
    const Scene* newest = incoming_ ? incoming_.get() : running_.get();
    if (newest != nullptr) {
        if (const auto found = scenePictures_.find(newest->name()); found != scenePictures_.end()) {
            textures_.preload({found->second.begin(), found->second.end()});
        }
    }
    textures_.trim();
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    std::shared_ptr<Scene> droppedIncoming = std::move(incoming_);
    std::shared_ptr<Scene> droppedRunning = std::exchange(running_, std::move(scene));
    for (Scene* dropped : {droppedIncoming.get(), droppedRunning.get()}) {
        if (dropped != running_.get()) {
            leave(dropped);
        }
    }
    EventDispatcher::shared().setInputRoot(running_);
    droppedIncoming.reset();
    droppedRunning.reset();
    keepPicturesInPlay();
    notify(SceneEvent::Run, *running_);
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    if (scene == running_) {
        return;  // a scene does not replace itself
    }
    leave(running_.get());
    std::shared_ptr<Scene> dropped = std::exchange(incoming_, std::move(scene));
    fadeStartFrame_ = frameNumber();
    if (dropped != incoming_) {
        leave(dropped.get());
        dropped.reset();
    }
    keepPicturesInPlay();
}

void Director::stepFrame() {
    if (paused_ || ended_) {
        return;
    }
    Scheduler& scheduler = Scheduler::shared();
    scheduler.beginFrame();
    EventDispatcher::shared().deliverQueued();
    ActionManager::shared().step(kFrameStep);
    scheduler.runUpdates(kFrameStep);
    scheduler.fireDueTimers();
    finishFadeIfDue();
}

void Director::finishFadeIfDue() {
    if (!incoming_ || frameNumber() - fadeStartFrame_ < kFadeFrames) {
        return;
    }
    std::shared_ptr<Scene> outgoing = std::exchange(running_, std::move(incoming_));
    EventDispatcher::shared().setInputRoot(running_);
    outgoing.reset();
    keepPicturesInPlay();
    notify(SceneEvent::Run, *running_);
}

render::DrawList Director::frameList(int width, int height) {
    render::DrawList list(width, height);
    const Size design = winSize();
    if (!running_ || design.width <= 0 || design.height <= 0) {
        return list;
    }
    const Affine designToTarget{static_cast<float>(width) / design.width,   0, 0,
                                static_cast<float>(height) / design.height, 0, 0};
    RenderContext context(list);
    if (!incoming_) {
        running_->visit(context, designToTarget);
        return list;
    }
    // First half: the outgoing scene darkens to black; second half: the incoming brightens.
    const auto elapsed =
        static_cast<int>(std::min<std::uint64_t>(frameNumber() - fadeStartFrame_, kFadeFrames));
    constexpr int half = kFadeFrames / 2;
    Scene& shown = elapsed < half ? *running_ : *incoming_;
    const int darkness = elapsed < half ? elapsed : kFadeFrames - elapsed;
    shown.visit(context, designToTarget);
    const auto alpha = static_cast<std::uint8_t>(std::lround(255.0 * darkness / half));
    list.addFill({0, 0, 0, alpha}, 0);
    return list;
}

void Director::render(Framebuffer& target, render::BandPool& pool) {
    render::drawList(target, frameList(target.width(), target.height()), Color4B{0, 0, 0, 255},
                     std::nullopt, pool);
}

PixelRegion Director::renderChanges(Framebuffer& target, render::DrawList& shown) {
    render::DrawList frame = frameList(target.width(), target.height());
    const PixelRect whole = PixelRect::ofSize(target.width(), target.height());
    PixelRegion changed(whole);
    if (shown.width() == target.width() && shown.height() == target.height()) {
        changed = render::changedRegion(shown, frame);
        // Past this the region saves little, and the bands of the whole draw evenly.
        if (changed.area() * 2 > whole.area()) {
            changed = PixelRegion(whole);
        }
    }
    // Called for an unchanged frame too: it tells the backdrop what stays.
    backdrop_.draw(target, frame, shown, Color4B{0, 0, 0, 255}, changed,
                   render::BandPool::shared());
    lastMove_ = render::largestMove(shown, frame);
    shown = std::move(frame);
    return changed;
}

std::uint64_t Director::frameNumber() const {
    return Scheduler::shared().frame();
}

double Director::gameTime() const {
    return static_cast<double>(frameNumber()) / kFramesPerSecond;
}

void Director::notify(SceneEvent event, const Scene& scene) {
    if (observer_) {
        observer_(event, scene.name());
    }
}

void Director::sceneDestroyed(const Scene& scene) {
    audio().stopLoopsOf(&scene);
    notify(SceneEvent::Destroyed, scene);
}

void Director::reset() {
    observer_ = nullptr;
    std::shared_ptr<Scene> droppedIncoming = std::move(incoming_);
    std::shared_ptr<Scene> droppedRunning = std::move(running_);
    droppedIncoming.reset();
    droppedRunning.reset();
    Scheduler::shared().reset();
    EventDispatcher::shared().reset();
    textures_.clear();
    textures_.setAssetFolder(".");
    textures_.setBudget(kDefaultPictureBudget);
    scenePictures_.clear();
    frameSize_ = {768, 1024};
    designSize_ = {};
    hasDesignSize_ = false;
    fadeStartFrame_ = 0;
    backdrop_ = {};
    paused_ = false;
    ended_ = false;
    installInputMapping();
}

}  // namespace engine
