# cmake --install lays the game out as a desktop expects:
#   bin/clashfield, bin/clashfield-sim
#   share/clashfield/content/ and share/clashfield/sounds/ (found from the
#     executables' own folder, see app/InstallPaths.h)
#   share/applications/, share/metainfo/, share/icons/hicolor/NxN/apps/, share/man/man6/
# and CPack makes a Debian package of the same tree (cpack --preset release).
set(CLASHFIELD_VERSION 1.0.0)
# The executables look for ../share/clashfield beside their own folder, so these
# two are fixed rather than taken from GNUInstallDirs.
set(CLASHFIELD_BIN_DIR bin)
set(CLASHFIELD_DATA_DIR share/clashfield)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/generated/packaging)
configure_file(${packaging}/${CLASHFIELD_APP_ID}.metainfo.xml ${generated}/${CLASHFIELD_APP_ID}.metainfo.xml @ONLY)
foreach(page clashfield.6 clashfield-sim.6)
  configure_file(${packaging}/${page} ${generated}/${page} @ONLY)
endforeach()

foreach(exe clashfield clashfield-sim)
  if(TARGET ${exe})
    install(TARGETS ${exe} RUNTIME DESTINATION ${CLASHFIELD_BIN_DIR})
    install(FILES ${generated}/${exe}.6 DESTINATION share/man/man6)
  endif()
endforeach()
# Sanitizer builds link a small shared library of their own (cmake/KeepLibrariesLoaded.c): it goes
# beside the executables' folder, found relative to them, so such an install runs too.
if(TARGET clashfield_keep_libraries_loaded)
  install(TARGETS clashfield_keep_libraries_loaded LIBRARY DESTINATION lib)
  foreach(exe clashfield clashfield-sim)
    if(TARGET ${exe})
      set_target_properties(${exe} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
    endif()
  endforeach()
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CLASHFIELD_DATA_DIR}/content)
install(DIRECTORY ${CLASHFIELD_SOUND_DIR}/ DESTINATION ${CLASHFIELD_DATA_DIR}/sounds)
install(FILES ${packaging}/${CLASHFIELD_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${generated}/${CLASHFIELD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
if(TARGET clashfield_icons)
  install(DIRECTORY ${CLASHFIELD_ICON_DIR}/ DESTINATION share/icons/hicolor)
endif()

# The Debian package. Its library dependencies are read from the executables by
# dpkg-shlibdeps (package dpkg-dev); what they open by path is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clashfield)
set(CPACK_PACKAGE_VERSION ${CLASHFIELD_VERSION})
set(CPACK_PACKAGE_VENDOR "Clashfield developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D battle simulator: humans against orcs")
set(CPACK_PACKAGE_DESCRIPTION "Place human troops on a battlefield against an orc army, press FIGHT! and watch every
unit fight by itself. 25 missions, a sandbox, mass battles, replays, and a headless
simulator (clashfield-sim) for scripts and balance reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Clashfield developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is opened by path; Mesa's drivers give OpenGL where no vendor driver does;
# xdg-open shows the policy and more-games pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
