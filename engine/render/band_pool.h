// A few threads that draw the bands of a frame side by side: the calling thread and
// workers() - 1 helpers. Builds without threads (CAREWYND_NO_THREADS, or WebAssembly
// without pthreads) have no helpers and draw every band on the calling thread.
#pragma once

#include <functional>
#include <memory>

namespace engine::render {

class BandPool {
  public:
    // Drawing threads, the calling one included; at least 1, and 1 without threads.
    explicit BandPool(int workers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int workers() const { return workers_; }
    // Calls work(band) once for every band 0 .. bands - 1, spread over the threads, and
    // returns when all are done. Bands must not touch the same pixels.
    void run(int bands, const std::function<void(int band)>& work);

    // The cores this process may run on (its CPU affinity), at least 1; 1 without threads.
    static int machineWorkers();
    // The pool frames are drawn with: machineWorkers() strong at first, at most 16.
    static BandPool& shared();
    // Resizes the shared pool (benchmarks compare thread counts); not while it draws.
    static void setSharedWorkers(int workers);

  private:
    struct Helpers;
    int workers_ = 1;
    std::unique_ptr<Helpers> helpers_;
};

}  // namespace engine::render
