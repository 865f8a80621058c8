// The director: display sizes and the exact-fit stretch, the running scene and the 0.5 s
// fade between scenes, and the fixed-step frame loop. Front-ends (the headless driver, the
// desktop window) drive it:
//
//   Director& d = Director::shared();
//   d.setFrameSize({600, 800});           // the window, in pixels
//   ...the game starts: setDesignSize, runWithScene...
//   loop: queue input on EventDispatcher::shared(), d.stepFrame(),
//         d.renderChanges(framebuffer, shown) until d.isEnded()
//
// Nothing here reads a clock: every stepFrame() advances the game by exactly 1/60 s.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/geometry.h"
#include "engine/image/texture_cache.h"
#include "engine/render/backdrop.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixel_region.h"

namespace engine {

class Framebuffer;
class Node;
class Scene;

class Director {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameStep = 1.0f / kFramesPerSecond;
    // A scene change: the outgoing scene darkens for the first half, the incoming one
    // brightens for the second.
    static constexpr int kFadeFrames = 30;

    static Director& shared();

    // ---- display ---------------------------------------------------------------------
    // The window (device frame) in pixels; 768 x 1024 until a front-end sets it.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // The design space, stretched to the whole window in x and y independently (exact
    // fit: nothing cropped, aspect not kept).
    void setDesignSize(Size units);
    // The design size once set; before that the frame size (what the game logs at start).
    Size winSize() const;
    // Window pixels (origin top left, y down) <-> design units (origin bottom left, y up).
    // Every touch enters the game here; a point outside the window lands on its edge.
    Vec2 convertWindowToDesign(Vec2 windowPixel) const;
    Vec2 convertDesignToWindow(Vec2 design) const;

    // Pictures by file name for every sprite; the front-end sets its asset folder.
    TextureCache& textureCache() { return textures_; }
    // The picture a node shows from now on. One asked for by a node in a scene is noted as
    // that scene's (by its name): the cache keeps it while a scene of that name is running
    // or being changed to, and decodes it again, if it was dropped, when a scene of that
    // name is changed to, before it starts.
    TexturePtr picture(const std::string& file, const Node& asker);

    // ---- scenes ----------------------------------------------------------------------
    // Runs the scene at once, without a fade; it receives input from the next event on.
    // (With a scene already running, that scene and any fade are dropped.)
    void runWithScene(std::shared_ptr<Scene> scene);
    // Starts a kFadeFrames fade to the scene. The running scene has left from now on (see
    // Scene::hasLeft); input keeps going to it until the fade ends; then it is released
    // (destroyed unless held elsewhere) and the new one receives input. Asked during a
    // fade, the fade's incoming scene leaves and is released at once and a new full fade to
    // this scene starts. With no scene running it is runWithScene.
    void replaceScene(std::shared_ptr<Scene> scene);
    // The scene receiving input (the outgoing one during a fade); null before the first.
    Scene* runningScene() const { return running_.get(); }
    // The fade's incoming scene; null when no fade runs.
    Scene* incomingScene() const { return incoming_.get(); }

    // Observes scenes by name (the game names them after their class): Run when a scene
    // starts to receive input (the first at once, later ones at the end of their fade),
    // Destroyed when a scene object is destroyed, whoever released it last.
    enum class SceneEvent { Run, Destroyed };
    using SceneObserver = std::function<void(SceneEvent event, const std::string& sceneName)>;
    void setSceneObserver(SceneObserver observer) { observer_ = std::move(observer); }

    // ---- the frame loop --------------------------------------------------------------
    // One frame of kFrameStep: 1 queued input, 2 actions, 3 per-frame updates, 4 timers,
    // then the fade advances (and may end). Does nothing while paused or after end().
    void stepFrame();
    // Stage 5: draws the scene(s) stretched to the whole target (exact fit), over opaque
    // black, with the fade's darkening, in bands on the pool.
    void render(Framebuffer& target, render::BandPool& pool = render::BandPool::shared());
    // The same, drawing again only the pixels that can differ from the frame the target
    // shows, which `shown` describes: the list this call left there last time for the same
    // target, untouched since (empty at first, and after the target was resized or drawn
    // on otherwise). Returns the pixels drawn anew: none when nothing changed; all when
    // the change covers more than half the target. The lowest items that stay the same are
    // kept drawn from frame to frame and copied (see render::Backdrop).
    PixelRegion renderChanges(Framebuffer& target, render::DrawList& shown);
    // How far anything moved between the frame renderChanges drew last and the one before,
    // in target pixels (see render::largestMove): a front-end seeing only slow motion may
    // draw less often.
    float lastMove() const { return lastMove_; }
    // What stage 5 draws into a target of that size, in order, over opaque black: for a
    // front-end that draws the list itself (the page's GPU).
    render::DrawList frameList(int width, int height);
    // The host sent the application to the background and back; the front-end pauses and
    // resumes the audio itself.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The game asked to quit; the front-end stops stepping and exits.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // Frames stepped so far, and the game time they make (frames x kFrameStep).
    std::uint64_t frameNumber() const;
    double gameTime() const;

    // Releases the scenes (quietly: the observer is dropped first; their actions die with
    // their nodes) and resets the scheduler, the dispatcher and every setting: sizes,
    // pause and end, the asset folder and the cached pictures (tests, shutdown).
    void reset();

    // Called by ~Scene: the looping effects the scene started end with it.
    void sceneDestroyed(const Scene& scene);

  private:
    // Touches reach the game in design units through the current exact fit.
    void installInputMapping();
    void notify(SceneEvent event, const Scene& scene);
    void finishFadeIfDue();
    // The scenes in play changed: their pictures are kept, the newest one's decoded now.
    void keepPicturesInPlay();

    Size frameSize_{768, 1024};
    Size designSize_;
    bool hasDesignSize_ = false;
    TextureCache textures_;
    // The pictures each scene (by name) has shown, over every run of it so far.
    std::unordered_map<std::string, std::unordered_set<std::string>> scenePictures_;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> incoming_;
    std::uint64_t fadeStartFrame_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    SceneObserver observer_;
    render::Backdrop backdrop_;
    float lastMove_ = 0;
};

}  // namespace engine
