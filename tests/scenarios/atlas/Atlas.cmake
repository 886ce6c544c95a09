# The screen atlas: every tour of this folder in every language and window size, each
# visit checked with `expect layout clean`. A tour, language and size listed in
# pending.txt still shows layout faults and is left out until they are mended;
# scripts/atlas.sh runs every combination and lists the faults.
set(ATLAS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/atlas)
set(ATLAS_OUTPUT ${CMAKE_BINARY_DIR}/atlas)
set(ATLAS_LANGUAGES en fr es xx)
set(ATLAS_SIZES 405x720 1080x1920 800x700)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ATLAS_DIR}/pending.txt)
file(STRINGS ${ATLAS_DIR}/pending.txt ATLAS_PENDING REGEX "^[^#]")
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
      set(pending FALSE)
      foreach(key "${name} ${language} ${size}" "${name} * ${size}" "${name} ${language} *" "${name} * *")
        if(key IN_LIST ATLAS_PENDING)
          set(pending TRUE)
        endif()
      endforeach()
      if(pending)
        continue()
      endif()
      set(out ${ATLAS_OUTPUT}/${language}-${size})
      add_test(NAME atlas_${name}_${language}_${size}
               COMMAND sh ${ATLAS_DIR}/run.sh ${out} ${out}/${name}-data
                       $<TARGET_FILE:brondel> --headless --script ${tour} --data-dir ${out}/${name}-data
                       --screen-size ${size} --locale ${language} ${flags})
      set_tests_properties(atlas_${name}_${language}_${size} PROPERTIES LABELS atlas TIMEOUT 300)
    endforeach()
  endforeach()
endforeach()
