// Pictures looked up by file name in the asset folder, decoded once and then shared.
// Used from the game thread only; preload spreads the decoding over worker threads.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/image/texture.h"

namespace engine {

// Decoded pictures the cache holds at most (the game's own take a small part of it); a
// picture beyond it is refused with a warning, as if its file were missing.
inline constexpr std::uint64_t kMaxCachedPictureBytes = 512ull * 1024 * 1024;

class TextureCache {
  public:
    explicit TextureCache(std::string assetFolder = ".");

    // Pictures already cached stay; clear() makes every name be looked up again.
    void setAssetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& assetFolder() const { return folder_; }

    // The picture of that name, the same pointer on every call. nullptr, with one warning
    // on standard error, when the file is missing or unreadable or the name would leave
    // the asset folder (an absolute path or a ".." component).
    TexturePtr get(const std::string& name);
    // Caches a picture made in memory under a name, in place of any picture of that name.
    TexturePtr add(const std::string& name, Texture texture);
    // Whether get(name) would answer without touching the disk.
    bool contains(const std::string& name) const { return entries_.contains(name); }
    // Decodes the named pictures that are not cached yet in parallel, on up to `threads`
    // threads (0: one per core), and caches them as get() would.
    void preload(const std::vector<std::string>& names, unsigned threads = 0);
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }
    // Pixel memory of the pictures decoded from files and cached now.
    std::uint64_t bytes() const { return bytes_; }

  private:
    std::string folder_;
    std::uint64_t bytes_ = 0;
    // Missing pictures are cached as nullptr so that asking again costs no disk access.
    std::unordered_map<std::string, TexturePtr> entries_;
};

}  // namespace engine
