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
foreach(tour ${ATLAS_TOURS})
  get_filename_component(name ${tour} NAME_WE)
  # A tour's own flags (--offline, --date ...) sit on its "# flags:" line.
  file(STRINGS ${tour} flagLine REGEX "^# flags: ")
  set(flags "")
  if(flagLine)
    string(REGEX REPLACE "^# flags: " "" flagText "${flagLine}")
    separate_arguments(flags UNIX_COMMAND "${flagText}")
  endif()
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
