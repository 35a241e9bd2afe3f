# fast_float, the correctly rounded decimal reading of the numbers (header-only; Debian's
# libfast-float-dev). A cross build (WebAssembly, arm64) must not search the host's /usr/include
# as a whole, so it sees a copy of that library's folder alone.
find_path(FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(fast_float INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(fast_float_copy ${CMAKE_BINARY_DIR}/fast_float_headers)
  file(COPY ${FAST_FLOAT_INCLUDE_DIR}/fast_float DESTINATION ${fast_float_copy})
  target_include_directories(fast_float SYSTEM INTERFACE ${fast_float_copy})
else()
  target_include_directories(fast_float SYSTEM INTERFACE ${FAST_FLOAT_INCLUDE_DIR})
endif()
