# Builds the generated assets (with the autoplays' recordings, which the page's ?autoplay=
# replays) and the headless game in the native build, configuring it
# with the release preset when it is not yet: the page packages the same files without
# running the generator a second time, and its tests compare the page with the headless
# game. -DSOURCE_DIR=... -DNATIVE_BUILD=...
if(NOT EXISTS ${NATIVE_BUILD}/CMakeCache.txt)
  if(NOT NATIVE_BUILD STREQUAL "${SOURCE_DIR}/build/release")
    message(FATAL_ERROR "${NATIVE_BUILD} is not configured: configure it, or leave "
                        "CAREWYND_NATIVE_BUILD at the release preset's folder")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --preset release WORKING_DIRECTORY ${SOURCE_DIR}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${NATIVE_BUILD} -j4
                        --target carewynd_assets carewynd carewynd_recordings
                COMMAND_ERROR_IS_FATAL ANY)
