# Project helper: every target is declared through add_ombrel_library /
# add_ombrel_executable / add_ombrel_test. The allowed dependency edges between
# layers live here, so that a wrong edge fails at configure time.

set(OMBREL_STAGE "${CMAKE_BINARY_DIR}/stage")
set(OMBREL_BIN_DIR "${OMBREL_STAGE}/bin")
set(OMBREL_FRAMEWORKS_DIR "${OMBREL_STAGE}/Frameworks")
set(OMBREL_DEFAULT_FILES_DIR "${OMBREL_STAGE}/Default Files")
file(MAKE_DIRECTORY "${OMBREL_BIN_DIR}" "${OMBREL_FRAMEWORKS_DIR}" "${OMBREL_DEFAULT_FILES_DIR}")

# layer -> layers (and Qt) it may depend on
set(_ombrel_allowed_kit "")
set(_ombrel_allowed_kitmodule "kit")
set(_ombrel_allowed_omlibrary "")
set(_ombrel_allowed_kernel "kit;qt")
set(_ombrel_allowed_maker "kit;kernel;native;qt")
set(_ombrel_allowed_native "kit;kernel;qt")
set(_ombrel_allowed_charmap "kit;kernel;qt")
set(_ombrel_allowed_nerith "kit;kernel;maker;native;omlibrary;qt")
set(_ombrel_allowed_omapi "kit;kernel;maker;omlibrary;qt")
set(_ombrel_allowed_ominterface "kit;omlibrary;qt")
set(_ombrel_allowed_app "kit;kernel;maker;native;nerith;omlibrary;qt")
set(_ombrel_allowed_test "kit;kernel;maker;native;nerith;omlibrary;omapi;ominterface;charmap;qt;test")

function(_ombrel_check_deps name layer)
  set(allowed "${_ombrel_allowed_${layer}}")
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^Qt5::")
      set(dep_layer qt)
    elseif(dep MATCHES "^(GTest::|Boost::|Threads::|dl$|stdc\\+\\+fs$)")
      continue()
    elseif(TARGET ${dep})
      get_target_property(dep_layer ${dep} OMBREL_LAYER)
      if(NOT dep_layer)
        continue()
      endif()
    else()
      message(FATAL_ERROR "${name}: unknown dependency '${dep}'")
    endif()
    list(FIND allowed ${dep_layer} idx)
    if(idx EQUAL -1)
      message(FATAL_ERROR "${name} (layer ${layer}) must not depend on ${dep} (layer ${dep_layer})")
    endif()
  endforeach()
endfunction()

function(_ombrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# add_ombrel_library(NAME LAYER <layer> KIND STATIC|SHARED|MODULE
#                    [OUTPUT_NAME n] [SUFFIX s] SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# SHARED libraries go to the Frameworks folder, MODULE (kit modules, ".tx") to the
# application folder; include/ below the folder is the public include root.
function(add_ombrel_library name)
  cmake_parse_arguments(A "" "LAYER;KIND;OUTPUT_NAME;SUFFIX" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  _ombrel_check_deps(${name} ${A_LAYER} ${A_DEPENDS} ${A_PRIVATE_DEPENDS})
  add_library(${name} ${A_KIND} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OMBREL_LAYER ${A_LAYER}
    CXX_VISIBILITY_PRESET default POSITION_INDEPENDENT_CODE ON)
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  if(A_KIND STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".tx"
      LIBRARY_OUTPUT_DIRECTORY "${OMBREL_BIN_DIR}"
      BUILD_RPATH "$ORIGIN/../Frameworks" INSTALL_RPATH "$ORIGIN/../Frameworks")
  elseif(A_KIND STREQUAL "SHARED")
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${OMBREL_FRAMEWORKS_DIR}"
      BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
  endif()
  if(A_SUFFIX)
    set_target_properties(${name} PROPERTIES SUFFIX ${A_SUFFIX})
  endif()
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  endif()
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} PRIVATE ${A_PRIVATE_DEPENDS})
  _ombrel_warnings(${name})
endfunction()

# add_ombrel_module(NAME LAYER <layer> SOURCES ... [DEPENDS ...]): the runtime
# module "NAME.tx" of the application folder (add_ombrel_library, KIND MODULE).
# Every runtime module's name joins the global property OMBREL_RUNTIME_MODULES
# (in the order declared), and the target ombrel_runtime_modules builds them all.
function(ombrel_register_runtime_module name)
  set_property(GLOBAL APPEND PROPERTY OMBREL_RUNTIME_MODULES ${name})
  if(NOT TARGET ombrel_runtime_modules)
    add_custom_target(ombrel_runtime_modules)
  endif()
  add_dependencies(ombrel_runtime_modules ${name})
endfunction()

function(add_ombrel_module name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPENDS" ${ARGN})
  add_ombrel_library(${name} LAYER ${A_LAYER} KIND MODULE OUTPUT_NAME ${name}
    SOURCES ${A_SOURCES} DEPENDS ${A_DEPENDS})
  ombrel_register_runtime_module(${name})
endfunction()

# add_ombrel_executable(NAME LAYER <layer> SOURCES ... DEPENDS ...): goes to the application folder.
function(add_ombrel_executable name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPENDS" ${ARGN})
  _ombrel_check_deps(${name} ${A_LAYER} ${A_DEPENDS})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OMBREL_LAYER ${A_LAYER}
    RUNTIME_OUTPUT_DIRECTORY "${OMBREL_BIN_DIR}"
    BUILD_RPATH "$ORIGIN/../Frameworks" INSTALL_RPATH "$ORIGIN/../Frameworks"
    ENABLE_EXPORTS ON)
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  _ombrel_warnings(${name})
endfunction()

# add_ombrel_test(NAME SOURCES ... DEPENDS ... [QT]): a GoogleTest program run through CTest.
# Tests find the staged program tree through OMBREL_STAGE_DIR and the shared
# fixtures through OMBREL_SHARED_DIR.
function(add_ombrel_test name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  _ombrel_check_deps(${name} test ${A_DEPENDS})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OMBREL_LAYER test
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    OMBREL_STAGE_DIR="${OMBREL_STAGE}"
    OMBREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    OMBREL_SHARED_DIR="${OMBREL_SHARED_DIR}")
  _ombrel_warnings(${name})
  include(GoogleTest)
  # One environment entry only: the properties are passed on as a flat list.
  set(env "OMBREL_TEST=1")
  if(A_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(labels unit ${A_LABELS})
  string(REPLACE ";" "\\;" labels "${labels}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}")
endfunction()
