# The hardening a Debian package is built with (stack protector, fortified C library
# calls, read-only relocations bound at start; PIE is the compiler's default there), taken
# from dpkg-buildflags so that it follows the distribution. The optimisation and debug
# flags stay the build type's, and the sanitizer and fuzz builds keep theirs alone.
find_program(CAREWYND_DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_default OFF)
if(CAREWYND_DPKG_BUILDFLAGS AND NOT EMSCRIPTEN AND NOT CAREWYND_SANITIZE AND NOT CAREWYND_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(hardening_default ON)
endif()
option(CAREWYND_HARDENING "Compile and link with dpkg-buildflags' hardening" ${hardening_default})
unset(hardening_default)

function(carewynd_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${CAREWYND_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(CAREWYND_HARDENING)
  carewynd_buildflags(CPPFLAGS cppflags)
  carewynd_buildflags(CXXFLAGS cxxflags)
  carewynd_buildflags(LDFLAGS ldflags)
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  message(STATUS "Hardening from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
