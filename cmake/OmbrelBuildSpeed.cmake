# Build speed: precompiled headers shared by families of targets, and unity
# builds in batches.
#
# Unity: every target compiles its sources in batches of OMBREL_UNITY_BATCH
# (CMake's UNITY_BUILD). A source that cannot share a batch (names that
# clash in anonymous namespaces, macros left defined) opts out by a line
# "path/below/the/root.cpp" in cmake/unity-skip.txt, a whole target by a line
# "target NAME" there (or, in its CMakeLists, with the properties
# SKIP_UNITY_BUILD_INCLUSION of the source and UNITY_BUILD of the target);
# -DOMBREL_UNITY=OFF turns it off for the whole tree.
#
# Precompiled headers: at the end of the configure step each target that
# compiles C++ is given the precompiled header of its family, chosen by what
# it links (directly or not): the standard library; with the drawing kit;
# with Qt Widgets; each also with GoogleTest. A family's header is compiled
# once for position-independent code and once without, by a target of its
# own (ombrel_pch_<family>_<pic|exe>), and the targets reuse it (REUSE_FROM):
# they have the same flags. A target opts out with the target property
# OMBREL_NO_PCH (the fuzz targets, whose flags differ, do);
# -DOMBREL_PCH=OFF turns them off for the whole tree.

option(OMBREL_UNITY "Compile each target's sources in batches (unity build)" ON)
set(OMBREL_UNITY_BATCH 8 CACHE STRING "Sources per batch of the unity build")
option(OMBREL_PCH "Precompiled headers shared by families of targets" ON)
define_property(TARGET PROPERTY OMBREL_NO_PCH
  BRIEF_DOCS "The target takes no precompiled header"
  FULL_DOCS "Set on a target whose compile flags differ from the tree's (see cmake/OmbrelBuildSpeed.cmake).")

if(OMBREL_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${OMBREL_UNITY_BATCH})
endif()

# ccache takes compilations that use a precompiled header when it may ignore
# the header's time stamps and the macros defined in it.
if(OMBREL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(_ombrel_pch_dir "${CMAKE_CURRENT_LIST_DIR}/pch")
set(_ombrel_unity_skip_file "${CMAKE_CURRENT_LIST_DIR}/unity-skip.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_ombrel_unity_skip_file}")

# The sources and targets that cmake/unity-skip.txt leaves out of the batches.
function(_ombrel_apply_unity_skips)
  file(STRINGS "${_ombrel_unity_skip_file}" lines REGEX "^[^#]")
  set(skipped "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^target[ \t]+(.+)$")
      if(TARGET ${CMAKE_MATCH_1})
        set_target_properties(${CMAKE_MATCH_1} PROPERTIES UNITY_BUILD OFF)
      endif()
    elseif(line)
      list(APPEND skipped "${PROJECT_SOURCE_DIR}/${line}")
    endif()
  endforeach()
  if(NOT skipped)
    return()
  endif()
  _ombrel_collect_targets("${PROJECT_SOURCE_DIR}" all_targets)
  foreach(target IN LISTS all_targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(home ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${home}")
      if(path IN_LIST skipped)
        set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# Whether a target links item, directly or through the targets it links.
function(_ombrel_links_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${current} ${property})
      foreach(raw IN LISTS items)
        _ombrel_link_item("${raw}" dep)
        if(dep)
          list(APPEND queue ${dep})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The family of the precompiled header for a target: std, kit or qt, with
# _gtest when it links GoogleTest.
function(_ombrel_pch_family target out)
  _ombrel_links_closure(${target} linked)
  set(family std)
  if("platform_kit" IN_LIST linked)
    set(family kit)
    if("Qt5::Widgets" IN_LIST linked)
      set(family qt)
    endif()
  endif()
  if("GTest::gtest" IN_LIST linked)
    string(APPEND family _gtest)
  endif()
  set(${out} ${family} PARENT_SCOPE)
endfunction()

# The target that compiles the header of a family, made on first use.
function(_ombrel_pch_donor family pic out)
  set(donor ombrel_pch_${family}_${pic})
  if(NOT TARGET ${donor})
    add_library(${donor} OBJECT "${_ombrel_pch_dir}/empty.cpp")
    set(position_independent OFF)
    if(pic STREQUAL "pic")
      set(position_independent ON)
    endif()
    set_target_properties(${donor} PROPERTIES OMBREL_LAYER test UNITY_BUILD OFF
      POSITION_INDEPENDENT_CODE ${position_independent} CXX_VISIBILITY_PRESET default)
    set(headers "${_ombrel_pch_dir}/std.h")
    if(family MATCHES "^(kit|qt)")
      target_include_directories(${donor} PRIVATE "${PROJECT_SOURCE_DIR}/platform/kit/include")
      list(APPEND headers "${_ombrel_pch_dir}/kit.h")
    endif()
    if(family MATCHES "^qt")
      target_link_libraries(${donor} PRIVATE Qt5::Widgets)
      list(APPEND headers "${_ombrel_pch_dir}/qt.h")
    endif()
    if(family MATCHES "_gtest$")
      target_link_libraries(${donor} PRIVATE GTest::gtest)
      list(APPEND headers "${_ombrel_pch_dir}/gtest.h")
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
    _ombrel_warnings(${donor})
  endif()
  set(${out} ${donor} PARENT_SCOPE)
endfunction()

function(_ombrel_compiles_cxx target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(_ombrel_apply_pch)
  _ombrel_collect_targets("${PROJECT_SOURCE_DIR}" all_targets)
  foreach(target IN LISTS all_targets)
    _ombrel_compiles_cxx(${target} compiles)
    get_target_property(opted_out ${target} OMBREL_NO_PCH)
    if(NOT compiles OR opted_out)
      continue()
    endif()
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    get_target_property(type ${target} TYPE)
    if(pic OR type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      set(pic pic)
    else()
      set(pic exe)
    endif()
    _ombrel_pch_family(${target} family)
    _ombrel_pch_donor(${family} ${pic} donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    # A header the compiler refuses is said, not passed over in silence.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endforeach()
endfunction()

if(OMBREL_UNITY)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ombrel_apply_unity_skips)
endif()
if(OMBREL_PCH)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ombrel_apply_pch)
endif()
