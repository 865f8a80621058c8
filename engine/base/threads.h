// Whether this build can start threads. The browser build has none (threads there need
// shared memory, which a page gets only when cross-origin isolated), so work meant for
// helper threads runs inline on the calling thread.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
