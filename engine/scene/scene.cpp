// A scene tells the director when it goes, whoever held it last.
#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace engine {

Scene::~Scene() {
    Director::shared().sceneDestroyed(*this);
}

}  // namespace engine
