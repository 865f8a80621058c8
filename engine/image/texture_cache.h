// Pictures looked up by file name in the asset folder, decoded once and then shared while
// anyone holds them; past a byte budget the least recently asked-for picture that nothing
// holds and that is not kept is dropped (and decoded again when asked for).
// Used from the game thread only; preload spreads the decoding over worker threads.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/image/texture.h"

namespace engine {

// Decoded pictures the cache holds at most (the game's own take a small part of it); a
// picture beyond it is refused with a warning, as if its file were missing.
inline constexpr std::uint64_t kMaxCachedPictureBytes = 512ull * 1024 * 1024;
// Decoded pictures kept beyond what is in use, by default: a scene takes 20 to 60 MB, and a
// procedure with the menus around it fits, so going back and forth between its screens
// decodes nothing again (at 96 MB a child's walk through the laparoscopy scenes and the
// menus decoded them again on every visit, and ran many times slower).
inline constexpr std::uint64_t kDefaultPictureBudget = 256ull * 1024 * 1024;
// A browser tab is as short of memory as a small laptop: it keeps less and decodes more.
inline constexpr std::uint64_t kSmallPictureBudget = 96ull * 1024 * 1024;

class TextureCache {
  public:
    explicit TextureCache(std::string assetFolder = ".");

    // Pictures already cached stay; clear() makes every name be looked up again.
    void setAssetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& assetFolder() const { return folder_; }

    // The picture of that name, the same pointer on every call while it is held or cached.
    // nullptr, with one warning on standard error, when the file is missing or unreadable or
    // the name would leave the asset folder (an absolute path or a ".." component).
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
        kept_.clear();
        dropped_.clear();
        bytes_ = 0;
    }
    // Pixel memory of the pictures decoded from files and cached now.
    std::uint64_t bytes() const { return bytes_; }

    // Pictures decoded from files beyond those held elsewhere and those kept are dropped,
    // least recently asked for first, once the cache holds more than this many bytes.
    void setBudget(std::uint64_t bytes);
    std::uint64_t budget() const { return budget_; }
    // Pictures never dropped, whatever the budget (those of the scenes in play); replaces
    // the set before.
    void keep(std::unordered_set<std::string> names);
    // Drops pictures until the cache is within its budget or nothing more may go.
    void trim();
    // Pictures decoded again after they had been dropped, since the cache was made.
    std::uint64_t decodedAgain() const { return decodedAgain_; }

    struct Loaded;  // what decoding a file gave

  private:
    struct Entry {
        // Missing pictures are cached as nullptr so that asking again costs no disk access.
        TexturePtr texture;
        std::uint64_t lastUse = 0;
        bool fromFile = false;  // counted in bytes_ and may be dropped
    };
    // Caches what a load gave under its name, then keeps within the budget.
    TexturePtr remember(const std::string& name, Loaded loaded);

    std::string folder_;
    std::uint64_t bytes_ = 0;
    std::uint64_t budget_ = kDefaultPictureBudget;
    std::uint64_t uses_ = 0;  // the clock of lastUse
    std::uint64_t decodedAgain_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> kept_;
    std::unordered_set<std::string> dropped_;  // to count the pictures decoded again
};

}  // namespace engine
