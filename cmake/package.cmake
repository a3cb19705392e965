# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack after the generated CPackConfig.cmake: settles the maintainer field, from the
# first of: cpack -D CPACK_PACKAGE_CONTACT=..., the build's TESSARY_PACKAGE_CONTACT, and
# DEBFULLNAME with DEBEMAIL. Without any of them there is no package.
if("${CPACK_PACKAGE_CONTACT}" STREQUAL "")
  set(CPACK_PACKAGE_CONTACT "${CPACK_TESSARY_CONTACT}")
endif()
if("${CPACK_PACKAGE_CONTACT}" STREQUAL "" AND NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(CPACK_PACKAGE_CONTACT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if("${CPACK_PACKAGE_CONTACT}" STREQUAL "")
  message(FATAL_ERROR
    "The Debian package needs a maintainer, 'Name <address>' of whoever builds it: set "
    "DEBFULLNAME and DEBEMAIL, or configure with -DTESSARY_PACKAGE_CONTACT=\"Name <address>\", "
    "or run cpack -D CPACK_PACKAGE_CONTACT=\"Name <address>\".")
endif()
if(NOT CPACK_PACKAGE_CONTACT MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "The maintainer must read 'Name <address>': ${CPACK_PACKAGE_CONTACT}")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
