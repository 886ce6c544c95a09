# What `cmake --install` puts where, and the Debian package CPack makes of it. The binary
# finds its pack at ../share/brondel from bin/, so the prefix may be anything.
include(GNUInstallDirs)

install(TARGETS brondel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET content_pack)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brondel
          PATTERN CMakeFiles EXCLUDE PATTERN "*.cmake" EXCLUDE PATTERN ".pack-complete" EXCLUDE)
endif()

# The pack's own logo at every size a desktop asks for.
set(BRONDEL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${BRONDEL_ICON_DIR}/hicolor/512x512/apps/com.brondel.app.png
  COMMAND ${BRONDEL_CONTENT_PYTHON} ${CMAKE_SOURCE_DIR}/content/tool/make_app_icons.py --out ${BRONDEL_ICON_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/content/tool/make_app_icons.py ${CMAKE_SOURCE_DIR}/content/tool/icons.py
  COMMENT "Drawing the app icons" VERBATIM)
add_custom_target(app_icons ALL DEPENDS ${BRONDEL_ICON_DIR}/hicolor/512x512/apps/com.brondel.app.png)
install(DIRECTORY ${BRONDEL_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page is the options' own text (brondel --man-page), so the two cannot drift.
set(BRONDEL_MAN_PAGE ${CMAKE_BINARY_DIR}/man/brondel.6)
add_custom_command(
  OUTPUT ${BRONDEL_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:brondel> --man-page > ${BRONDEL_MAN_PAGE}
  DEPENDS brondel
  COMMENT "Writing the manual page brondel(6)")
add_custom_target(man_page ALL DEPENDS ${BRONDEL_MAN_PAGE})
install(FILES ${BRONDEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.brondel.app.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Software centres fetch screenshots from the web; where a release publishes them is a
# setting. The same pictures are installed beside the pack (scripts/package.sh makes them).
set(BRONDEL_SCREENSHOT_URL "https://brondel.example/screenshots/${PROJECT_VERSION}" CACHE STRING
    "Where the metainfo's screenshots are published")
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.brondel.app.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/com.brondel.app.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.brondel.app.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Made on request (scripts/package.sh), not by every build: it plays the app for a while.
add_custom_target(app_screenshots
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/screenshots ${CMAKE_BINARY_DIR}/screenshots-data
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
  COMMAND $<TARGET_FILE:brondel> --headless --script ${CMAKE_SOURCE_DIR}/packaging/screenshots.txt
          --data-dir ${CMAKE_BINARY_DIR}/screenshots-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS brondel
  COMMENT "Taking the package's screenshots" VERBATIM)
install(DIRECTORY ${CMAKE_BINARY_DIR}/screenshots/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brondel/screenshots
        OPTIONAL FILES_MATCHING PATTERN "*.png")

# The user's timer that posts what falls due while the app is closed
# (systemctl --user enable --now brondel-deliver.timer).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brondel-deliver.service ${CMAKE_SOURCE_DIR}/packaging/brondel-deliver.timer
        DESTINATION lib/systemd/user)

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brondel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Staged video and voice calls from a cast of characters")
set(CPACK_PACKAGE_CONTACT "The Brondel developers <brondel@brondel.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Libraries come from shlibdeps; what is opened by name at run time is listed here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core, fonts-dancingscript")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, xdg-utils")
include(CPack)
