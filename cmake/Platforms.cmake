# The engine layer's backends, by platform. Each backend is a folder of src/platform/ that
# speaks to one library or system service; the rest of src/platform/ is common to every
# platform. A new host (a phone's) adds its list below and its folders, and edits nothing
# else: the common part and the app build unchanged on top.
#
# In:  BRONDEL_PLATFORM (cache; "linux")
# Out: PLATFORM_SOURCES (common + the platform's backends), PLATFORM_BACKEND_LIBRARIES

set(BRONDEL_PLATFORM "linux" CACHE STRING "The platform whose backends are built")

# Every backend folder of every platform, so the common part leaves all of them out.
set(BRONDEL_BACKEND_FOLDERS
  render/sdl render/software            # window, fonts; the offscreen renderer (SDL's software one)
  media/ffmpeg media/audio/ffmpeg       # decoding, probing, recording, pictures
  media/audio/sdl                       # sound output
  media/v4l2                            # webcams
  net/curl net/sysfs                    # web requests, reachability
  storage/sqlite                        # the settings store
  device/desktop                        # the phone's services drawn on a desktop
  services/dbus services/file services/jsonl)  # desktop notifications, reminders file, analytics log

if(BRONDEL_PLATFORM STREQUAL "linux")
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
  pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
  pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
  pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
  pkg_check_modules(V4L2 REQUIRED IMPORTED_TARGET libv4l2)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
  set(BRONDEL_PLATFORM_BACKENDS ${BRONDEL_BACKEND_FOLDERS})
  set(PLATFORM_BACKEND_LIBRARIES PkgConfig::SDL2 PkgConfig::FFMPEG PkgConfig::CURL PkgConfig::SQLITE PkgConfig::V4L2
      PkgConfig::FONTCONFIG PkgConfig::SYSTEMD PkgConfig::CRYPTO)
else()
  message(FATAL_ERROR "No backends are listed for the platform '${BRONDEL_PLATFORM}' (cmake/Platforms.cmake)")
endif()

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
foreach(folder ${BRONDEL_BACKEND_FOLDERS})
  list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/${folder}/")
endforeach()
foreach(folder ${BRONDEL_PLATFORM_BACKENDS})
  file(GLOB_RECURSE backendSources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/${folder}/*.cpp)
  list(APPEND PLATFORM_SOURCES ${backendSources})
endforeach()
