// Whether this build can start threads. The browser build has none (threads there need
// shared memory, which a page gets only when cross-origin isolated), and any build can do
// without with -DCAREWYND_NO_THREADS; work meant for helper threads then runs inline on
// the calling thread.
#pragma once

#if !defined(CAREWYND_NO_THREADS) && defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CAREWYND_NO_THREADS 1
#endif

namespace engine {

#if defined(CAREWYND_NO_THREADS)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
