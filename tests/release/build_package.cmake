# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -D BUILD_DIR=<build folder> -D PACKAGE_DIR=<folder> -D CONTACT=<maintainer> -P build_package.cmake
# Builds the Debian package of the build into PACKAGE_DIR, as `cpack -G DEB` does in the build
# folder. CONTACT: the build's own maintainer when it has one; otherwise one that marks the
# package as the tests' own, never to be handed on.
file(REMOVE_RECURSE ${PACKAGE_DIR})
set(contact_arg "")
if(NOT CONTACT)
  set(contact_arg -D "CPACK_PACKAGE_CONTACT=Tessary release tests <release-tests@tessary.invalid>")
endif()
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR} ${contact_arg}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
