# `cmake --install` and `cpack -G DEB`: the game where the freedesktop and Debian conventions
# expect it. The man page is written from the game's own --help and the store screenshot by the
# headless runner, both at build time.

set(KA_APP_ID "org.knockabout.Knockabout" CACHE STRING "The AppStream id")
set(KA_HOMEPAGE "https://knockabout.org" CACHE STRING "The project's home page, for the metainfo")
set(KA_SCREENSHOT_URL "https://knockabout.org/screenshots/match.png" CACHE STRING
    "Where the store screenshot is published, for the metainfo (the file itself is installed too)")

configure_file(${CMAKE_SOURCE_DIR}/packaging/knockabout.desktop.in ${CMAKE_BINARY_DIR}/packaging/knockabout.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/knockabout.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${KA_APP_ID}.metainfo.xml @ONLY)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/knockabout.6.gz
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_man.py $<TARGET_FILE:knockabout> ${PROJECT_VERSION}
          ${CMAKE_BINARY_DIR}/packaging/knockabout.6
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/knockabout.6
  DEPENDS knockabout ${CMAKE_SOURCE_DIR}/tools/make_man.py
  COMMENT "Writing the manual page from --help")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/screenshot-match.png
  COMMAND $<TARGET_FILE:knockabout> --headless --mode crazy --players 2 --bot both --seed 3 --frames 300
          --size 1280x720 --save-dir ${CMAKE_BINARY_DIR}/packaging/screenshot-save
          --screenshot ${CMAKE_BINARY_DIR}/packaging/screenshot-match.png
  DEPENDS knockabout knockabout-media
  COMMENT "Taking the store screenshot with the headless runner")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(ka_package_files ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/knockabout.6.gz
                                                 ${CMAKE_BINARY_DIR}/packaging/screenshot-match.png
                                                 ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(TARGETS knockabout RUNTIME DESTINATION ${KA_INSTALL_BINDIR})
install(TARGETS knockabout-media LIBRARY DESTINATION ${KA_INSTALL_MODULEDIR})
install(FILES ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf ${CMAKE_BINARY_DIR}/fonts/BebasNeue-Bold.otf
        DESTINATION ${KA_INSTALL_DATADIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/screenshot-match.png DESTINATION ${KA_INSTALL_DATADIR}/screenshots)
install(FILES ${CMAKE_BINARY_DIR}/packaging/knockabout.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/web/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME knockabout.svg)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${KA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/knockabout.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/knockabout)

# The Debian package. Its dependencies come from the shared libraries it links (dpkg-shlibdeps),
# plus SDL_mixer, which the game loads by name with the audio device and so links nowhere.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME knockabout)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Knockabout studio <studio@knockabout.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rag-doll boxing for two on one screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two jointed rag-doll boxers that physics moves, one punch button each. Play
 the computer at three levels or a friend on the same screen: a points match,
 its kick variant, or rounds with lives and stamina.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KA_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
