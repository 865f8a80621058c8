// The band pool: helpers take bands one at a time as they get to them, so uneven bands
// even out, and sleep on a condition variable once no work has come for a while.
#include "engine/render/band_pool.h"

#include <algorithm>

#include "engine/base/threads.h"

#if !defined(CAREWYND_NO_THREADS)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#if defined(__linux__)
#include <sched.h>
#endif
#endif

namespace engine::render {

#if defined(CAREWYND_NO_THREADS)

struct BandPool::Helpers {};

BandPool::BandPool(int) {}
BandPool::~BandPool() = default;

void BandPool::run(int bands, const std::function<void(int band)>& work) {
    for (int band = 0; band < bands; ++band) {
        work(band);
    }
}

int BandPool::machineWorkers() {
    return 1;
}

#else

// A sleeping thread can take milliseconds to get a core back on a busy machine, so threads
// watch a while before they sleep: helpers for the next job, as a frame's regions follow
// one another within microseconds (not longer: between frames they would only burn the
// core), and the caller for the helpers' last bands, which end within a band's time.
constexpr auto nextJobWatch = std::chrono::microseconds(30);
constexpr auto lastBandsWatch = std::chrono::milliseconds(1);

// Spins until done() or the watch time has passed; whether done() held.
template <class Done>
bool watchFor(std::chrono::microseconds watchTime, Done done) {
    const auto until = std::chrono::steady_clock::now() + watchTime;
    for (int spin = 0;; ++spin) {
        if (done()) {
            return true;
        }
        if (spin % 64 == 63 && std::chrono::steady_clock::now() > until) {
            return false;
        }
#if defined(__x86_64__)
        __builtin_ia32_pause();
#endif
    }
}

struct BandPool::Helpers {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    // The current job, null between jobs. Bands are handed out under the lock; a helper
    // that wakes after the last one was taken has nothing to do and watches again, so no
    // one waits for a helper the system has not got round to running.
    const std::function<void(int)>* work = nullptr;
    int bands = 0, next = 0;
    std::atomic<int> finished = 0;
    std::atomic<unsigned> jobs = 0;  // jobs handed out so far, watched without the lock
    int sleeping = 0;                // helpers waiting on `wake`
    bool stopping = false;

    bool hasBands() const { return work != nullptr && next < bands; }

    // Draws bands of the current job until none is left; called and returns with the lock.
    void drain(std::unique_lock<std::mutex>& lock) {
        while (hasBands()) {
            const int band = next++;
            const std::function<void(int)>& job = *work;
            lock.unlock();
            job(band);
            lock.lock();
            if (finished.fetch_add(1) + 1 == bands) {
                done.notify_one();
            }
        }
    }

    void loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            drain(lock);
            if (stopping) {
                return;
            }
            const unsigned seen = jobs.load();
            lock.unlock();
            const bool more = watchFor(nextJobWatch, [&] { return jobs.load() != seen; });
            lock.lock();
            if (!more) {
                ++sleeping;
                wake.wait(lock, [&] { return stopping || hasBands(); });
                --sleeping;
            }
        }
    }
};

BandPool::BandPool(int workers) : workers_(std::max(workers, 1)) {
    if (workers_ == 1) {
        return;
    }
    helpers_ = std::make_unique<Helpers>();
    for (int i = 1; i < workers_; ++i) {
        helpers_->threads.emplace_back([h = helpers_.get()] { h->loop(); });
    }
}

BandPool::~BandPool() {
    if (!helpers_) {
        return;
    }
    {
        const std::lock_guard lock(helpers_->mutex);
        helpers_->stopping = true;
    }
    helpers_->wake.notify_all();
    for (std::thread& t : helpers_->threads) {
        t.join();
    }
}

void BandPool::run(int bands, const std::function<void(int band)>& work) {
    if (!helpers_ || bands <= 1) {
        for (int band = 0; band < bands; ++band) {
            work(band);
        }
        return;
    }
    Helpers& h = *helpers_;
    std::unique_lock lock(h.mutex);
    h.work = &work;
    h.bands = bands;
    h.next = 0;
    h.finished = 0;
    h.jobs.fetch_add(1);
    // Only as many sleepers as there are bands for besides this thread's first.
    for (int woken = 0; woken < std::min(bands - 1, h.sleeping); ++woken) {
        h.wake.notify_one();
    }
    h.drain(lock);
    // The helpers' last bands end soon: watch for them rather than wait to be woken.
    lock.unlock();
    if (!watchFor(lastBandsWatch, [&] { return h.finished.load() == bands; })) {
        lock.lock();
        h.done.wait(lock, [&] { return h.finished.load() == bands; });
        lock.unlock();
    }
    lock.lock();
    h.work = nullptr;
}

int BandPool::machineWorkers() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(CPU_COUNT(&set), 1);
    }
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

#endif

namespace {

std::unique_ptr<BandPool>& sharedPool() {
    // Past a dozen or so threads the bands of even a large frame get too thin to pay.
    static std::unique_ptr<BandPool> pool =
        std::make_unique<BandPool>(std::min(BandPool::machineWorkers(), 16));
    return pool;
}

}  // namespace

BandPool& BandPool::shared() {
    return *sharedPool();
}

void BandPool::setSharedWorkers(int workers) {
    if (workers != sharedPool()->workers()) {
        sharedPool() = std::make_unique<BandPool>(workers);
    }
}

}  // namespace engine::render
