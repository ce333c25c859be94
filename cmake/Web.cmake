# The browser build (preset `web`, made by scripts/web-build): the same platform layer,
# game and renderer as the desktop, compiled with emscripten against the WebAssembly
# libraries scripts/web-build keeps in .cache/web/prefix. The desktop-only pieces stay
# out: curl, libnotify and systemd (the notices' desktop side), fontconfig, SDL_image's
# screenshots and the desktop's programs; platform/web and app/web stand in for them.
set(RC_WEB_PREFIX "${CMAKE_CURRENT_SOURCE_DIR}/.cache/web/prefix" CACHE PATH "The WebAssembly libraries")
set(RC_WEB_OUT "${CMAKE_CURRENT_SOURCE_DIR}/build/web" CACHE PATH "The page's folder")

# Exceptions are part of the game's error handling (a component's error is caught by
# the engine), so they are kept; the page runs on one thread.
set(RC_WEB_FLAGS -fexceptions)
add_compile_options(${RC_WEB_FLAGS} -O2 -Wno-mismatched-tags -include ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/Cxx20Gaps.hpp)
add_link_options(${RC_WEB_FLAGS})

add_library(rc_web_libs INTERFACE)
target_include_directories(rc_web_libs SYSTEM INTERFACE ${RC_WEB_PREFIX}/include ${RC_WEB_PREFIX}/include/SDL2)
target_link_libraries(rc_web_libs INTERFACE ${RC_WEB_PREFIX}/lib/libSDL2_ttf.a ${RC_WEB_PREFIX}/lib/libfreetype.a
  ${RC_WEB_PREFIX}/lib/libSDL2_gfx.a ${RC_WEB_PREFIX}/lib/libSDL2.a ${RC_WEB_PREFIX}/lib/libsqlite3.a
  ${RC_WEB_PREFIX}/lib/libsodium.a ${RC_WEB_PREFIX}/lib/libpugixml.a)

file(GLOB_RECURSE RC_PLATFORM_SOURCES CONFIGURE_DEPENDS
  src/platform/values/*.cpp src/platform/engine/*.cpp src/platform/ui/*.cpp
  src/platform/store/*.cpp src/platform/sdk/*.cpp src/platform/demo/*.cpp)
list(FILTER RC_PLATFORM_SOURCES EXCLUDE REGEX ".*/demo/(CurlHttpClient|SystemNotifications|EventUploader|OfflineCrashReporter)\\.cpp$")
add_library(rc_platform STATIC ${RC_PLATFORM_SOURCES})
target_include_directories(rc_platform PUBLIC src)
target_link_libraries(rc_platform PUBLIC rc_web_libs)

# The asset reader finds assets/ of the working folder (/), where the page carries them.
file(GLOB_RECURSE RC_GAME_SOURCES CONFIGURE_DEPENDS
  src/state/*.cpp src/launch/*.cpp src/economy/*.cpp src/space/*.cpp src/ui/*.cpp
  src/services/*.cpp src/startup/*.cpp src/decoration/*.cpp src/scenes/*.cpp)
add_library(rc_game STATIC ${RC_GAME_SOURCES})
target_link_libraries(rc_game PUBLIC rc_platform)

file(GLOB RC_DESKTOP_SOURCES CONFIGURE_DEPENDS src/platform/desktop/*.cpp src/platform/web/*.cpp)
list(FILTER RC_DESKTOP_SOURCES EXCLUDE REGEX ".*/desktop/(FontLocator|OffscreenTarget|GameIcon)\\.cpp$")
add_library(rc_desktop STATIC ${RC_DESKTOP_SOURCES})
target_link_libraries(rc_desktop PUBLIC rc_platform)

add_executable(rocket-colony-web src/app/web/WebApp.cpp src/app/web/PlatformServices.cpp src/app/GameSession.cpp
  src/app/SaveBackups.cpp src/app/SaveTools.cpp src/app/SaveRanges.cpp src/app/SaveProblemDialog.cpp)
target_link_libraries(rocket-colony-web PRIVATE rc_game rc_desktop)
set(RC_WEB_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(rocket-colony-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -lidbfs.js "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/library.js" -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
  "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${RC_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${RC_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "--shell-file=${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page.html")
set_target_properties(rocket-colony-web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${RC_WEB_OUT})
set_property(TARGET rocket-colony-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page.html)
