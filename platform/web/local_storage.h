// The player's file in the page's local storage, under "carewynd/NAME": the browser keeps
// it for this site between visits.
#pragma once

#include <memory>
#include <string>

#include "engine/storage/stored_file.h"

namespace web {

// A browser that refuses local storage (private windows may) reads as missing and fails
// writes, so the game plays on without keeping anything.
std::unique_ptr<engine::StoredFile> localStorageFile(const std::string& name);

}  // namespace web
