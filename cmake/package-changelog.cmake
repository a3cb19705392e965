# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the files are staged: adds the Debian changelog, made from CHANGELOG.md and
# signed by the package's maintainer, who is known only now.
set(docdir ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TESSARY_DOCDIR})
file(MAKE_DIRECTORY ${docdir})
execute_process(
  COMMAND ${CPACK_TESSARY_CHANGELOG_SCRIPT} ${CPACK_TESSARY_CHANGELOG_SOURCE} ${CPACK_PACKAGE_NAME}
          ${CPACK_PACKAGE_CONTACT}
  OUTPUT_FILE ${docdir}/changelog
  RESULT_VARIABLE status)
if(status EQUAL 0)
  execute_process(COMMAND gzip -9nf ${docdir}/changelog RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not make the Debian changelog from ${CPACK_TESSARY_CHANGELOG_SOURCE}")
endif()
