// Registers the menu scenes (title, selection, introduction, well-done) by class name.
#pragma once

namespace carewynd {

void registerMenuScenes();

}  // namespace carewynd
