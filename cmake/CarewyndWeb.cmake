# The browser build's ground: zlib and libpng compiled to WebAssembly from Debian's
# sources (tools/bootstrap.sh --web unpacks them), offered to the engine's find_package calls
# as ZLIB::ZLIB and PNG::PNG, and the flags every target shares.

set(CAREWYND_WEB_SOURCES ${PROJECT_SOURCE_DIR}/.cache/web-sources
    CACHE PATH "Unpacked Debian sources of libpng1.6 and zlib for the browser build")
set(zlib_dir ${CAREWYND_WEB_SOURCES}/zlib)
set(png_dir ${CAREWYND_WEB_SOURCES}/libpng1.6)
foreach(dir ${zlib_dir} ${png_dir})
  if(NOT EXISTS ${dir})
    message(FATAL_ERROR "${dir} is missing: run tools/bootstrap.sh --web, which fetches the "
                        "sources the browser build compiles (or set CAREWYND_WEB_SOURCES)")
  endif()
endforeach()

# C++ exceptions are caught as in the native build; the renderer's SSE2 kernels compile
# to WebAssembly SIMD.
add_compile_options(-fwasm-exceptions -msimd128 -msse2)
add_link_options(-fwasm-exceptions)

# The libraries' own code, as their authors wrote it: not held to our warnings.
file(GLOB zlib_sources ${zlib_dir}/*.c)
add_library(web_zlib STATIC ${zlib_sources})
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(web_zlib PRIVATE -w)

set(png_generated ${CMAKE_BINARY_DIR}/web-libpng)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${png_generated}/pnglibconf.h COPYONLY)
add_library(web_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c
  ${png_dir}/pngpread.c ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c
  ${png_dir}/pngrutil.c ${png_dir}/pngset.c ${png_dir}/pngtrans.c ${png_dir}/pngwio.c
  ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(web_png SYSTEM PUBLIC ${png_dir} ${png_generated})
target_compile_options(web_png PRIVATE -w)
target_compile_definitions(web_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_link_libraries(web_png PUBLIC web_zlib)

add_library(ZLIB::ZLIB ALIAS web_zlib)
add_library(PNG::PNG ALIAS web_png)
# find_package looks here before its own modules.
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/zlib-config.cmake "set(ZLIB_FOUND TRUE)\n")
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/png-config.cmake "set(PNG_FOUND TRUE)\n")

# Debian's emscripten runs node scripts that need Debian's node modules, whichever way the
# build is started.
find_path(CAREWYND_DEBIAN_NODE_MODULES acorn PATHS /usr/share/nodejs NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT CAREWYND_DEBIAN_NODE_MODULES)
  message(FATAL_ERROR "Debian's node modules (/usr/share/nodejs/acorn) are missing: "
                      "run tools/bootstrap.sh --web")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${CAREWYND_DEBIAN_NODE_MODULES})
