# SDL input (events to the engine's Input) and SDL_mixer sound (AudioBackend).
# Both link SDL privately; their headers name no SDL type.
find_package(SDL2_mixer REQUIRED)

add_library(clashfield_sdl_input SdlInput.cpp)
target_include_directories(clashfield_sdl_input PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(clashfield_sdl_input
  PUBLIC clashfield_input clashfield_sdl_window PRIVATE clashfield_render SDL2::SDL2)

add_library(clashfield_sdl_audio SdlAudioBackend.cpp)
target_include_directories(clashfield_sdl_audio PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(clashfield_sdl_audio PUBLIC clashfield_audio PRIVATE SDL2_mixer::SDL2_mixer SDL2::SDL2)
