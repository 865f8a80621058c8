// The band pool: helpers sleep on a condition variable between frames and take bands from
// a shared counter, so uneven bands even out.
#include "engine/render/band_pool.h"

#include <algorithm>

#if !defined(CAREWYND_NO_THREADS) && defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CAREWYND_NO_THREADS 1
#endif

#if !defined(CAREWYND_NO_THREADS)
#include <atomic>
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
    // The job of the current frame; a new generation starts each run().
    const std::function<void(int)>* work = nullptr;
    int bands = 0;
    std::atomic<int> next{0};
    unsigned generation = 0;
    int busy = 0;  // helpers still working on the current generation
    bool stopping = false;

    // Takes bands until none is left.
    void drain(const std::function<void(int)>& job, int count) {
        for (int band = next.fetch_add(1); band < count; band = next.fetch_add(1)) {
            job(band);
        }
    }

    void loop() {
        unsigned seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) {
                return;
            }
            seen = generation;
            const std::function<void(int)>& job = *work;
            const int count = bands;
            lock.unlock();
            drain(job, count);
            lock.lock();
            if (--busy == 0) {
                done.notify_one();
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
    {
        const std::lock_guard lock(h.mutex);
        h.work = &work;
        h.bands = bands;
        h.next.store(0);
        h.busy = static_cast<int>(h.threads.size());
        ++h.generation;
    }
    h.wake.notify_all();
    h.drain(work, bands);
    std::unique_lock lock(h.mutex);
    h.done.wait(lock, [&] { return h.busy == 0; });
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
