# Every library comes from the system (scripts/setup installs the Debian packages).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(CLI11 QUIET)
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)

# The default font comes from the fonts package at run time; the build keeps a copy of it, so a
# build still has its font where the package is missing.
set(VELA_PACKAGE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(VELA_BUILD_FONT ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf)
if(EXISTS ${VELA_PACKAGE_FONT})
  file(COPY ${VELA_PACKAGE_FONT} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
endif()

# stb ships headers only; the implementations are compiled once in engine/backends.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# tinygltf is used header-only too: its implementation is compiled once in engine/backends/model.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
add_library(tinygltf_headers INTERFACE)
target_include_directories(tinygltf_headers SYSTEM INTERFACE ${TINYGLTF_INCLUDE_DIR})
target_link_libraries(tinygltf_headers INTERFACE nlohmann_json::nlohmann_json)

if(NOT TARGET CLI11::CLI11)
  find_path(CLI11_INCLUDE_DIR CLI/CLI.hpp REQUIRED)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE ${CLI11_INCLUDE_DIR})
endif()

if(VELA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VELA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  # Only the benchmarks' reference scripting; nothing shipped links it.
  pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
endif()
