# Batch builds: with BRONDEL_UNITY the sources of each target are compiled eight to a
# translation unit, so the headers every file includes and the templates they instantiate
# are compiled once per batch instead of once per file (half of a sanitized build's CPU).
# scripts/test.sh uses it for its two sanitized builds; the clang build and every ordinary
# build compile file by file, so a file that forgets an include still fails there.
option(BRONDEL_UNITY "Compile each target's sources in batches" OFF)
if(NOT BRONDEL_UNITY)
  function(brondel_unity_alone)
  endfunction()
  return()
endif()
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# A type of a file's anonymous namespace inside a class of the same file is harmless, but
# GCC warns once the file is included into a batch.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
# Files whose file-local names (anonymous namespaces, a suite's own `testing` namespace)
# collide with a neighbour's in a batch are compiled alone.
set(BRONDEL_UNITY_ALONE
  src/ads/BannerAdsManager.cpp
  src/ads/CloudServicesManager.cpp
  src/ads/RemoteConfigControl.cpp
  src/calls/NewCallerUI.cpp
  src/calls/WaitingUI.cpp
  src/games/alphabet/TutorialHandle.cpp
  src/games/alphabet/VideoManger.cpp
  src/games/guess/GuessScreen.cpp
  src/home/PopUpSettings.cpp
  src/platform/automation/ScreenDump.cpp
  src/platform/media/DecodingVideoPlayer.cpp
  src/platform/media/audio/ffmpeg/FfmpegAudioClipLoader.cpp
  src/platform/media/ffmpeg/FfmpegVideoDecoder.cpp
  src/platform/render/RepaintCheck.cpp
  src/platform/render/ScreenPlacement.cpp
  src/scenes/BrondelVideoScene.cpp
  src/scenes/showvideo/CallerScreens.cpp
  src/scenes/showvideo/ChatScreen.cpp
  src/scenes/showvideo/HomeScreen.cpp
  src/scenes/showvideo/InCallScreen.cpp
  src/scenes/showvideo/ListScreens.cpp
  src/scenes/showvideo/MyVideoScreens.cpp
  src/scenes/showvideo/ScheduleScreens.cpp
  src/scenes/showvideo/SettingsPopups.cpp
  src/scenes/story/StoryScene.cpp
  tests/app/data/CharacterVideoDownloaderTest.cpp
  tests/app/games/alphabet/VideoMangerTest.cpp
  tests/platform/core/EngineTest.cpp
  tests/platform/media/RecorderTest.cpp
  tests/platform/media/VideoPlayerTest.cpp
  tests/platform/media/audio/AudioMixerTest.cpp
  tests/platform/media/audio/AudioSpectrumTest.cpp
  tests/platform/net/FakeWebClientTest.cpp
  tests/platform/ui/GraphicRaycasterTest.cpp)
list(TRANSFORM BRONDEL_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/)
# Called once every folder with targets is added (a source's properties belong to a folder).
function(brondel_unity_alone)
  set(folders ${CMAKE_SOURCE_DIR})
  if(BRONDEL_TESTS)
    list(APPEND folders ${CMAKE_SOURCE_DIR}/tests)
  endif()
  set_source_files_properties(${BRONDEL_UNITY_ALONE} DIRECTORY ${folders} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
