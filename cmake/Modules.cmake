# One CMake target a source folder. A target sees the headers of exactly the targets it
# links: each gets an include root of its own, build/include/<target>/, holding a link
# named after its folder (or, for an engine, its one public header). So
# `#include "formats/format_profile.h"` compiles only where formats is linked, and the
# link lines below are the layering.

set(OMBRIX_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# ombrix_warnings(<target> [UNSANITIZED]): the warnings, and the sanitizers of the build
# unless UNSANITIZED (the generators that run inside the build).
function(ombrix_warnings target)
  cmake_parse_arguments(W "UNSANITIZED" "" "" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
      -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference
      -Wformat=2 -Wimplicit-fallthrough)
    if(OMBRIX_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
  if(OMBRIX_SANITIZE AND NOT W_UNSANITIZED)
    target_compile_options(${target} PRIVATE -fsanitize=${OMBRIX_SANITIZE} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${OMBRIX_SANITIZE})
    # A sanitized program keeps the libraries it loads to the end (see the file).
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/keep_libraries_loaded.cpp)
    endif()
  endif()
endfunction()

# Ninja's AUTOMOC step does not notice a header that a re-glob adds to a target, so a new
# Q_OBJECT class would link without its moc. When a target's file list changes, drop the
# step's stamp and it runs again.
function(ombrix_refresh_autogen target sources)
  string(MD5 digest "${sources}")
  set(record ${CMAKE_BINARY_DIR}/autogen-lists/${target}.md5)
  if(EXISTS ${record})
    file(READ ${record} previous)
  else()
    set(previous "")
  endif()
  if(NOT previous STREQUAL digest)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${record} ${digest})
  endif()
endfunction()

function(ombrix_qt_defines target)
  get_target_property(sources ${target} SOURCES)
  ombrix_refresh_autogen(${target} "${sources}")
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER QT_DEPRECATED_WARNINGS QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# ombrix_module(<name> [FOLDER <path under src>] [DEPS <targets>...])
# A static Qt library from every source below src/<folder>.
function(ombrix_module name)
  cmake_parse_arguments(M "" "FOLDER" "DEPS" ${ARGN})
  if(NOT M_FOLDER)
    set(M_FOLDER ${name})
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/src/${M_FOLDER})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(root ${OMBRIX_INCLUDE_ROOT}/${name})
  get_filename_component(parent ${root}/${M_FOLDER} DIRECTORY)
  file(MAKE_DIRECTORY ${parent} ${dir})
  file(CREATE_LINK ${dir} ${root}/${M_FOLDER} SYMBOLIC)
  if(NOT sources MATCHES "\\.cpp")
    # A folder whose code has not been written yet still takes its place in the layers.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  ombrix_warnings(${name})
  ombrix_qt_defines(${name})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# ombrix_engine(<name> FOLDER <path under src> HEADER <public header> [SHARED] [DEPS ...] [PRIVATE_DEPS ...])
# An engine shows its one public header and hides its libraries.
function(ombrix_engine name)
  cmake_parse_arguments(E "SHARED;QT" "FOLDER;HEADER" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${E_FOLDER})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c ${dir}/*.h)
  set(root ${OMBRIX_INCLUDE_ROOT}/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT sources MATCHES "\\.c")
    add_library(${name} INTERFACE)
    if(EXISTS ${dir}/${E_HEADER})
      file(CREATE_LINK ${dir}/${E_HEADER} ${root}/${E_HEADER} SYMBOLIC)
    endif()
    target_include_directories(${name} INTERFACE ${root})
    return()
  endif()
  if(E_SHARED)
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES C_VISIBILITY_PRESET hidden
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  else()
    add_library(${name} STATIC ${sources})
  endif()
  ombrix_warnings(${name})
  if(E_QT)
    ombrix_qt_defines(${name})
  endif()
  file(CREATE_LINK ${dir}/${E_HEADER} ${root}/${E_HEADER} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root} PRIVATE ${dir})
  target_link_libraries(${name} PUBLIC ${E_DEPS} PRIVATE ${E_PRIVATE_DEPS})
endfunction()
