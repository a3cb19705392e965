# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each library exports only the headers of its own folder, so that a folder that includes one its
# layer may not use fails to compile (the layers are in CONTRIBUTING.md).
#
# Headers are included by their path from the project's root ("sim/run_up.h"). The root itself is
# on no include path: each folder gets an include root of its own in the build tree, holding
# one link named as the folder, and a library adds that root to what it exports. A library
# that does not link sim/'s libraries, directly or through its layer, does not find "sim/...".

# tessary_export_headers(<target>): `target`, defined in the calling folder, exports that folder.
function(tessary_export_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${root_name})
  if(NOT EXISTS ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tessary_export_header_file(<target> <header>): `target` exports this one header of the project,
# named by its path from the root, and nothing else of its folder.
function(tessary_export_header_file target header)
  string(REPLACE "/" "_" root_name ${header})
  set(root ${PROJECT_BINARY_DIR}/include/${root_name})
  if(NOT EXISTS ${root}/${header})
    get_filename_component(parent ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endif()
  target_include_directories(${target} INTERFACE ${root})
endfunction()

# tessary_refuse_climbing_includes(<folder>...): a quoted include is looked for beside the file
# that includes it before any include root, so "../ui/lyd1.h" from demo/ would get past the
# exports above. The folders of the program include one another by their path from the root
# only; configuring stops at the first include that climbs out of its folder. (tests/, bench/
# and fuzz/ may include any folder and are not checked.)
function(tessary_refuse_climbing_includes)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
      ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
      if(climbing)
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
        list(GET climbing 0 first)
        message(FATAL_ERROR "${name}: ${first}: include a header by its path from the project's root")
      endif()
    endforeach()
  endforeach()
endfunction()
