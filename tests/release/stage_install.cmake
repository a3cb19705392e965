# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -D BUILD_DIR=<build folder> -D STAGE_DIR=<folder> -P stage_install.cmake
# A fresh installation of the build into STAGE_DIR, for the tests of the installed program.
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE_DIR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
