// The band pool: helpers sleep on a condition variable between frames and take bands one
// at a time as they get to them, so uneven bands even out.
#include "engine/render/band_pool.h"

#include <algorithm>

#include "engine/base/threads.h"

#if !defined(CAREWYND_NO_THREADS)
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

struct BandPool::Helpers {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    // The current job, null between jobs. Bands are handed out under the lock; a helper
    // that wakes after the last one was taken has nothing to do and sleeps again, so no
    // one waits for a helper the system has not got round to running.
    const std::function<void(int)>* work = nullptr;
    int bands = 0, next = 0, finished = 0;
    bool stopping = false;

    // Draws bands of the current job until none is left; called and returns with the lock.
    void drain(std::unique_lock<std::mutex>& lock) {
        while (work != nullptr && next < bands) {
            const int band = next++;
            const std::function<void(int)>& job = *work;
            lock.unlock();
            job(band);
            lock.lock();
            if (++finished == bands) {
                done.notify_one();
            }
        }
    }

    void loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || (work != nullptr && next < bands); });
            if (stopping) {
                return;
            }
            drain(lock);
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
    h.wake.notify_all();
    h.drain(lock);
    h.done.wait(lock, [&] { return h.finished == h.bands; });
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
