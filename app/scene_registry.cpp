// Factory table of the game's scenes.
#include "app/scene_registry.h"

#include <map>
#include <utility>

#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace carewynd {
namespace {

std::map<std::string, SceneFactory>& factories() {
    // Built on the first call, so registering a scene works even while other files' globals are
    // still being initialised.
    static std::map<std::string, SceneFactory> table;
    return table;
}

std::function<void(const std::string&)>& creationObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

}  // namespace

void registerScene(const std::string& name, SceneFactory factory) {
    // Registering a name again replaces its earlier factory.
    factories()[name] = std::move(factory);
}

bool isSceneRegistered(const std::string& name) { return factories().count(name) != 0; }

std::shared_ptr<engine::Scene> createScene(const std::string& name) {
    const auto it = factories().find(name);
    if (it == factories().end()) {
        return nullptr;
    }
    // The observer is told before the factory runs, so its "scene create" comes ahead of anything
    // the creation itself reports. With no observer set, the empty function tests false and is
    // skipped.
    if (creationObserver()) {
        creationObserver()(name);
    }
    return it->second();
}

void replaceSceneWith(const std::string& name) {
    if (auto scene = createScene(name)) {
        engine::Director::shared().replaceScene(std::move(scene));
    }
}

void setSceneCreationObserver(std::function<void(const std::string& name)> observer) {
    creationObserver() = std::move(observer);
}

}  // namespace carewynd
