# Finds the third-party libraries and wraps the ones without usable CMake
# configs in imported targets of our own.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

# Recast/Detour: Debian ships neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd)
if(RECAST_INCLUDE_DIR AND RECAST_LIBRARY AND DETOUR_LIBRARY AND DETOUR_CROWD_LIBRARY)
  add_library(clashfield_recast INTERFACE)
  target_include_directories(clashfield_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(clashfield_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
  set(CLASHFIELD_HAVE_RECAST ON)
endif()

# Bullet: its own config is broken on Debian; the find module works.
find_package(Bullet)
if(BULLET_FOUND)
  add_library(clashfield_bullet INTERFACE)
  target_include_directories(clashfield_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(clashfield_bullet INTERFACE ${BULLET_LIBRARIES})
  set(CLASHFIELD_HAVE_BULLET ON)
endif()

if(CLASHFIELD_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CLASHFIELD_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
