# Third-party libraries. scripts/packages.txt names the packages that bring them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(simdjson REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(TINYGLTF tinygltf REQUIRED)

pkg_check_modules(EngineLibs REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image glesv2 freetype2 openal libcurl pugixml libzip zlib libcrypto)
pkg_check_modules(Codecs REQUIRED IMPORTED_TARGET
  libavcodec libavformat libavutil libswresample libswscale)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(Rsvg REQUIRED IMPORTED_TARGET librsvg-2.0 libpng)
