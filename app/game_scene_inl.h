// The scene wrapper of the scene factories.
#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace carewynd {

template <class T>
std::shared_ptr<engine::Scene> makeSceneWith(std::shared_ptr<T> layer) {
    auto scene = engine::Scene::create();
    scene->setName(layer->style().name);
    scene->addChild(std::move(layer));
    return scene;
}

}  // namespace carewynd
