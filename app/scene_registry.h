// Scenes are created by name through factories that their folders register, so that a
// scene can lead to any other (Back to the selection, on to the well-done screen) without
// the folders depending on each other.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace carewynd {

// The class names of the game's screens, which are also the scenes' names.
namespace scene_names {
inline constexpr const char* kTitle = "MainScreen";
inline constexpr const char* kSelection = "Level_screen";
inline constexpr const char* kIntroduction = "Starting_instructionView";
inline constexpr const char* kWellDone = "WellDonePopUpView";
inline constexpr const char* kParentsCorner = "ParentsCorner";
inline constexpr const char* kLaser = "LaserHairTrans";
inline constexpr const char* kLaparoscopy1 = "LaparoscopicGallbladderView";
inline constexpr const char* kLaparoscopy2 = "LaparoscopicView2";
inline constexpr const char* kLaparoscopy3 = "LaparoscopicView3";
inline constexpr const char* kEye1 = "EyeOperationView";
inline constexpr const char* kEye2 = "EyeOperationView2";
inline constexpr const char* kBraces1 = "ToothBracesView";
inline constexpr const char* kBraces2 = "ToothBracesView2";
}  // namespace scene_names

using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

void registerScene(const std::string& name, SceneFactory factory);
bool isSceneRegistered(const std::string& name);
// Creates the scene (its creation runs now, so its timers count from now); null when no
// factory is registered under the name.
std::shared_ptr<engine::Scene> createScene(const std::string& name);
// Creates the scene and replaces the running one with it through the 0.5 s fade. A name
// without a factory (a procedure not built yet) changes nothing.
void replaceSceneWith(const std::string& name);

// Told of every scene the registry creates (the headless trace prints "scene create").
void setSceneCreationObserver(std::function<void(const std::string& name)> observer);

}  // namespace carewynd
