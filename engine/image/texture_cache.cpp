// The texture cache: name checks, decoding (serial or on a small thread pool) and the
// one-time warnings for pictures that cannot be had.
#include "engine/image/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/image/opaque_interior.h"
#include "engine/image/png_io.h"

namespace engine {

struct TextureCache::Loaded {
    Texture texture;
    std::string error;  // empty when the picture was decoded
};

namespace {

using Loaded = TextureCache::Loaded;

std::uint64_t bytesOf(const Texture& texture) {
    return texture.pixels.size() * sizeof(std::uint32_t);
}

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// A name must stay inside the asset folder: no absolute path, no ".." component.
bool staysInFolder(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string pathOf(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// Safe to run on any thread: touches no shared state and throws nothing.
Loaded load(const std::string& folder, const std::string& name) {
    Loaded loaded;
    try {
        if (!staysInFolder(name)) {
            loaded.error = "name refused";
            return loaded;
        }
        DecodedPng decoded = decodePngFile(pathOf(folder, name));
        if (decoded.ok()) {
            loaded.texture = premultiply(std::move(decoded.image), name);
        } else {
            loaded.error = std::move(decoded.error);
        }
    } catch (const std::exception&) {  // allocation failures, on a worker thread too
        loaded.texture = Texture();
        loaded.error = "out of memory";
    }
    return loaded;
}

// Warns once about a picture that could not be had.
void warnAbout(const std::string& folder, const std::string& name, const std::string& error) {
    const std::string path = pathOf(folder, name);
    if (!staysInFolder(name)) {
        warnOnce("picture:" + path, "picture name \"" + name +
                                        "\" is empty or leaves the asset folder and is ignored; "
                                        "name the file relative to \"" +
                                        folder + "\", without \"..\"");
    } else {
        warnOnce("picture:" + path,
                 "picture \"" + name + "\" could not be loaded from \"" + path + "\" (" + error +
                     "); put a valid PNG file of that name in the asset folder \"" + folder + "\"");
    }
}

}  // namespace

TextureCache::TextureCache(std::string assetFolder) : folder_(std::move(assetFolder)) {
#if defined(__GLIBC__)
    // Pictures are dropped and decoded again. glibc would raise its threshold for giving
    // large blocks their own pages after the first is freed, and serve later pictures from
    // heaps that do not shrink (one per decoding thread): memory would only grow. Fixed, a
    // picture's pixels go back to the system when it is dropped.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 0;
    (void)fixed;
#endif
}

TexturePtr TextureCache::remember(const std::string& name, Loaded loaded) {
    const std::uint64_t size = bytesOf(loaded.texture);
    if (loaded.error.empty() && bytes_ + size > kMaxCachedPictureBytes) {
        loaded.error = "the pictures already loaded take " + std::to_string(bytes_ >> 20) +
                       " MB and this one would pass the limit of " +
                       std::to_string(kMaxCachedPictureBytes >> 20) + " MB";
    }
    Entry& entry = entries_[name];
    entry.lastUse = ++uses_;
    if (!loaded.error.empty()) {
        entry.texture = nullptr;
        warnAbout(folder_, name, loaded.error);
        return nullptr;
    }
    if (dropped_.erase(name) != 0) {
        ++decodedAgain_;
    }
    loaded.texture.serial = nextSerial();
    bytes_ += size;
    entry.fromFile = true;
    entry.texture = std::make_shared<const Texture>(std::move(loaded.texture));
    TexturePtr picture = entry.texture;  // held here, so trimming cannot drop it
    trim();
    return picture;
}

TexturePtr TextureCache::get(const std::string& name) {
    if (const auto found = entries_.find(name); found != entries_.end()) {
        found->second.lastUse = ++uses_;
        return found->second.texture;
    }
    return remember(name, load(folder_, name));
}

TexturePtr TextureCache::add(const std::string& name, Texture texture) {
    texture.name = name;
    texture.serial = nextSerial();
    texture.opaque = findOpaqueInterior(texture);
    auto shared = std::make_shared<const Texture>(std::move(texture));
    Entry& entry = entries_[name];
    if (entry.fromFile && entry.texture) {
        bytes_ -= bytesOf(*entry.texture);
    }
    entry = {shared, ++uses_, false};
    return shared;
}

void TextureCache::setBudget(std::uint64_t bytes) {
    budget_ = bytes;
    trim();
}

void TextureCache::keep(std::unordered_set<std::string> names) {
    kept_ = std::move(names);
}

void TextureCache::trim() {
    while (bytes_ > budget_) {
        // A few hundred pictures at most: a scan per drop costs less than keeping an order.
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const Entry& e = it->second;
            if (e.fromFile && e.texture && e.texture.use_count() == 1 &&
                !kept_.contains(it->first) &&
                (oldest == entries_.end() || e.lastUse < oldest->second.lastUse)) {
                oldest = it;
            }
        }
        if (oldest == entries_.end()) {
            return;  // everything left is in use or kept
        }
        bytes_ -= bytesOf(*oldest->second.texture);
        dropped_.insert(oldest->first);
        entries_.erase(oldest);
    }
}

void TextureCache::preload(const std::vector<std::string>& names, unsigned threads) {
    std::vector<std::string> wanted;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        if (!contains(name) && seen.insert(name).second) {
            wanted.push_back(name);
        }
    }
    if (wanted.empty()) {
        return;
    }
    std::vector<Loaded> results(wanted.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < wanted.size(); i = next++) {
            results[i] = load(folder_, wanted[i]);
        }
    };
    if (!kThreadsAvailable) {
        threads = 1;
    } else if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const std::size_t helpers = std::min<std::size_t>(threads, wanted.size()) - 1;
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: this thread works through the list as well
        }
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    // Held until all are in, so that trimming for a later one cannot drop an earlier one.
    std::vector<TexturePtr> held;
    held.reserve(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        held.push_back(remember(wanted[i], std::move(results[i])));
    }
}

}  // namespace engine
