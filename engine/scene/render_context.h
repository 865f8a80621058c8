// What a node draws into: the target framebuffer of the pass (the screen or an
// off-screen canvas).
#pragma once

namespace engine {

class Framebuffer;

class RenderContext {
  public:
    explicit RenderContext(Framebuffer& target) : target_(target) {}
    Framebuffer& target() const { return target_; }

  private:
    Framebuffer& target_;
};

}  // namespace engine
