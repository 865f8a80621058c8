// A scene tells the director when it goes, whoever held it last.
#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace engine {

Scene::~Scene() {
    Director::shared().sceneDestroyed(*this);
}

const Scene* sceneOf(const Node& node) {
    const Node* root = &node;
    while (root->parent()) {
        root = root->parent();
    }
    return dynamic_cast<const Scene*>(root);
}

bool hasLeftItsScene(const Node& node) {
    const Scene* scene = sceneOf(node);
    return scene && scene->hasLeft();
}

}  // namespace engine
