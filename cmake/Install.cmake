# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package.
#
# Installed tree (prefix /usr in the package):
#   bin/tessary                       launcher: starts the program in the demo folder
#   bin/tessary-demogen               the demo data generator
#   lib/tessary/tessary               the program
#   share/tessary/demos/              the demo files, generated at build time
#   share/applications/, share/metainfo/, share/icons/hicolor/*/apps/
#   share/man/man1/                   tessary(1), tessary-demogen(1), compressed
#   share/doc/tessary/copyright       licence and copyright (the tree's .reuse/dep5)
#   share/doc/tessary/changelog.gz    only in the Debian package: made from CHANGELOG.md
#
# The program reads its demo files by bare name from its working directory, so it is not put on
# the PATH itself: the launcher changes into the demo folder first.
if(NOT TARGET tessary)
  return()
endif()

include(GNUInstallDirs)

# Names the desktop entry, the icon and the metainfo, whose files in resources/desktop carry it.
set(TESSARY_APP_ID "org.tessary.Tessary")
set(TESSARY_INSTALL_PROGRAMDIR "lib/tessary" CACHE STRING "Folder of the program, relative to the prefix")
set(TESSARY_INSTALL_DEMODIR "${CMAKE_INSTALL_DATADIR}/tessary/demos" CACHE STRING "Folder of the demo files, relative to the prefix")
# The maintainer of the Debian package, "Name <address>": whoever builds the package for others
# to install. There is no made-up default: without this, cpack takes DEBFULLNAME and DEBEMAIL
# as Debian's packaging tools do, and refuses to build a package with neither (package.cmake).
set(TESSARY_PACKAGE_CONTACT "" CACHE STRING
    "Maintainer field of the Debian package, as 'Name <address>' (empty: $DEBFULLNAME <$DEBEMAIL> when cpack runs)")
# Build folders configured before there was no default still hold the old placeholder.
if(TESSARY_PACKAGE_CONTACT MATCHES "@tessary\\.invalid>$")
  set_property(CACHE TESSARY_PACKAGE_CONTACT PROPERTY VALUE "")
endif()
# Optional web addresses for the metainfo; the project has none of its own yet.
set(TESSARY_HOMEPAGE_URL "" CACHE STRING "Homepage for the AppStream metainfo (empty: none)")
set(TESSARY_SCREENSHOT_URL "" CACHE STRING "https address of docs/screenshot-main.png for the AppStream metainfo (empty: none)")
foreach(dir CMAKE_INSTALL_BINDIR TESSARY_INSTALL_PROGRAMDIR TESSARY_INSTALL_DEMODIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so that the installed tree can be moved: ${${dir}}")
  endif()
endforeach()

# --- program and launcher ---------------------------------------------------------------------
install(TARGETS tessary RUNTIME DESTINATION ${TESSARY_INSTALL_PROGRAMDIR})

file(RELATIVE_PATH TESSARY_LAUNCHER_TO_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TESSARY_INSTALL_PROGRAMDIR}/tessary)
file(RELATIVE_PATH TESSARY_LAUNCHER_TO_DEMOS /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TESSARY_INSTALL_DEMODIR})
configure_file(${CMAKE_SOURCE_DIR}/scripts/tessary-launcher.sh.in ${CMAKE_BINARY_DIR}/launcher/tessary @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/tessary DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tessary-demogen)
  install(TARGETS tessary-demogen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# --- demo folder ------------------------------------------------------------------------------
# Generated into its own folder of the build tree: ./run's working folder (build/demos) may hold
# whatever a user put there.
if(TARGET tessary-demogen)
  set(demo_dir ${CMAKE_BINARY_DIR}/install-demos)
  set(demo_files "")
  foreach(n RANGE 1 11)
    list(APPEND demo_files demo${n}.mat demo${n}w.dat demo${n}.wav)
  endforeach()
  list(APPEND demo_files tv440.wav)
  list(TRANSFORM demo_files PREPEND ${demo_dir}/)
  tessary_build_tool(demogen tessary-demogen)
  add_custom_command(
    OUTPUT ${demo_files}
    COMMAND ${demogen} --output ${demo_dir}
    DEPENDS ${demogen}
    COMMENT "Generating the demo folder for installation"
    VERBATIM)
  add_custom_target(tessary_demos ALL DEPENDS ${demo_files})
  install(FILES ${demo_files} DESTINATION ${TESSARY_INSTALL_DEMODIR})
else()
  message(STATUS "No demo data generator in this build: the installed demo folder stays empty")
  install(DIRECTORY DESTINATION ${TESSARY_INSTALL_DEMODIR})
endif()

# --- desktop integration ----------------------------------------------------------------------
set(desktop_src ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop_src}/${TESSARY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(TESSARY_METAINFO_URLS "")
if(TESSARY_HOMEPAGE_URL)
  string(APPEND TESSARY_METAINFO_URLS "\n  <url type=\"homepage\">${TESSARY_HOMEPAGE_URL}</url>")
endif()
if(TESSARY_SCREENSHOT_URL)
  string(APPEND TESSARY_METAINFO_URLS
    "\n  <screenshots>\n    <screenshot type=\"default\">"
    "\n      <caption>The main window after the first demo</caption>"
    "\n      <image>${TESSARY_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>")
endif()
configure_file(${desktop_src}/${TESSARY_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${TESSARY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${TESSARY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The gear wheel: the SVG as the scalable icon, and PNGs rendered from it by Qt's own SVG
# renderer, so that they always match the window icon.
set(icon_svg ${CMAKE_SOURCE_DIR}/resources/art/gear.svg)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_theme}/scalable/apps RENAME ${TESSARY_APP_ID}.svg)

add_executable(tessary-render-icon ${desktop_src}/render_icon.cpp)
target_link_libraries(tessary-render-icon PRIVATE Qt6::Gui Qt6::Svg)
tessary_uninstrumented(tessary-render-icon)
set(icon_pngs "")
foreach(size 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${TESSARY_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND tessary-render-icon ${icon_svg} ${png} ${size}
    DEPENDS tessary-render-icon ${icon_svg}
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${icon_theme}/${size}x${size}/apps)
endforeach()
add_custom_target(tessary_icons ALL DEPENDS ${icon_pngs})

# --- manual pages, licence ------------------------------------------------------------------
# Compressed as Debian wants them: best compression, no name or time stamp in the header.
set(man_pages "")
set(man_sources tessary.1)
if(TARGET tessary-demogen)
  list(APPEND man_sources tessary-demogen.1)
endif()
foreach(page ${man_sources})
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/docs/${page} ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}
    VERBATIM)
  list(APPEND man_pages ${compressed})
endforeach()
add_custom_target(tessary_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The tree's machine-readable copyright file is in Debian's own format.
set(TESSARY_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessary)
install(FILES ${CMAKE_SOURCE_DIR}/.reuse/dep5 DESTINATION ${TESSARY_INSTALL_DOCDIR} RENAME copyright)

# --- Debian package: cpack -G DEB in the build folder --------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The contact is settled when cpack runs (package.cmake): cpack -D CPACK_PACKAGE_CONTACT=...
# can give one there too.
set(CPACK_TESSARY_CONTACT "${TESSARY_PACKAGE_CONTACT}")
set(CPACK_TESSARY_CHANGELOG_SOURCE ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set(CPACK_TESSARY_CHANGELOG_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/debian-changelog.sh)
set(CPACK_TESSARY_DOCDIR ${TESSARY_INSTALL_DOCDIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package-changelog.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hear and see the simulated noise of a switched reluctance motor")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tessary plays eleven demos of a simulated 6/4 switched reluctance motor drive:"
  "speeds, current and voltage control, single-pulse operation, a zero-voltage"
  "loop and a double stator yoke. Each shows sound pressure, phase current and"
  "normal force in one chart, a short report with the A-weighted sound pressure"
  "level, and plays its sound in a loop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the program links come from dpkg-shlibdeps (libsoxr among them). The rest are loaded at
# run time: SDL, PulseAudio's client library and libsndfile, which the program loads with its first sound, and FFTW, with its first Fourier
# transform; by Qt, the platform plugins (X11, Wayland through XWayland), the SVG image and icon
# plugins, and the fonts that stand in for the ones the windows name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libpulse0, libsndfile1, libfftw3-double3, qt6-qpa-plugins, libqt6svg6, fonts-liberation, fonts-linuxlibertine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
