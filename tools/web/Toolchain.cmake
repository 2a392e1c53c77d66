# The wasm preset's toolchain: Debian's Emscripten, with Emscripten's cache in
# the build tree. The cache must be writable by whoever builds, and Debian
# ships it ready-made and frozen under /usr/share, so the build tree's cache
# is that one seen through a link: nothing is ever built into it.
set(BAMSO_EMSCRIPTEN_ROOT /usr/share/emscripten)
if(DEFINED ENV{EM_CACHE} AND NOT EXISTS "$ENV{EM_CACHE}/sysroot_install.stamp")
  file(MAKE_DIRECTORY "$ENV{EM_CACHE}")
  file(CREATE_LINK "${BAMSO_EMSCRIPTEN_ROOT}/cache/sysroot" "$ENV{EM_CACHE}/sysroot" SYMBOLIC)
  file(COPY_FILE "${BAMSO_EMSCRIPTEN_ROOT}/cache/sysroot_install.stamp" "$ENV{EM_CACHE}/sysroot_install.stamp")
endif()
include(${BAMSO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
