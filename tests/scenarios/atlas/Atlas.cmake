# The screen atlas: every tour of this folder in every language and window size. Each
# visit (the screenshot before an `expect layout clean`) must show no layout fault, unless
# pending.txt lists it: those still show faults and are checked again once mended.
# scripts/atlas.sh runs the same tours and makes the contact sheets and the fault lists.
set(ATLAS_DIR ${SCENARIOS}/atlas)
set(ATLAS_OUTPUT ${CMAKE_BINARY_DIR}/atlas)
set(ATLAS_LANGUAGES en fr es xx)
set(ATLAS_SIZES 405x720 1080x1920 800x700)
file(GLOB ATLAS_TOURS CONFIGURE_DEPENDS ${ATLAS_DIR}/*.txt)
list(REMOVE_ITEM ATLAS_TOURS ${ATLAS_DIR}/pending.txt)
# A tour's own flags (--offline, --date ...) sit on its "# flags:" line.
function(atlas_tour_flags tour out)
  file(STRINGS ${tour} flagLine REGEX "^# flags: ")
  set(flags "")
  if(flagLine)
    string(REGEX REPLACE "^# flags: " "" flagText "${flagLine}")
    separate_arguments(flags UNIX_COMMAND "${flagText}")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

foreach(tour ${ATLAS_TOURS})
  get_filename_component(name ${tour} NAME_WE)
  atlas_tour_flags(${tour} flags)
  foreach(language ${ATLAS_LANGUAGES})
    foreach(size ${ATLAS_SIZES})
      set(out ${ATLAS_OUTPUT}/${language}-${size})
      add_test(NAME atlas_${name}_${language}_${size}
               COMMAND sh ${ATLAS_DIR}/run.sh ${out} ${out}/${name}-data ${ATLAS_DIR}/pending.txt ${language} ${size}
                       $<TARGET_FILE:brondel> --headless --script ${tour} --data-dir ${out}/${name}-data
                       --screen-size ${size} --locale ${language} ${flags})
      set_tests_properties(atlas_${name}_${language}_${size} PROPERTIES LABELS atlas TIMEOUT 300)
    endforeach()
  endforeach()
endforeach()

# Every tour again at 405 x 720 in English (home and a call also at 1080 x 1920), painted
# in parts frame by frame as the window paints, with every sixth (twelfth) frame compared
# byte for byte with the same frame painted whole.
foreach(tour ${ATLAS_TOURS})
  get_filename_component(name ${tour} NAME_WE)
  atlas_tour_flags(${tour} flags)
  set(sizes 405x720)
  if(name STREQUAL "home" OR name STREQUAL "call_video")
    list(APPEND sizes 1080x1920)
  endif()
  foreach(size ${sizes})
    string(REGEX REPLACE "x.*" "" width ${size})
    set(every 6)
    if(width GREATER 405)
      set(every 12)
    endif()
    set(out ${CMAKE_BINARY_DIR}/repaint/en-${size})
    add_test(NAME repaint_${name}_${size}
             COMMAND sh ${ATLAS_DIR}/run.sh ${out} ${out}/${name}-data ${ATLAS_DIR}/pending.txt en ${size}
                     $<TARGET_FILE:brondel> --headless --script ${tour} --data-dir ${out}/${name}-data
                     --screen-size ${size} --locale en --render-every-frame ${width} --check-repaint ${every} ${flags})
    set_tests_properties(repaint_${name}_${size} PROPERTIES LABELS "atlas;repaint" TIMEOUT 600)
  endforeach()
endforeach()
