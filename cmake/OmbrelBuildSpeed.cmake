# Build speed: precompiled headers shared by families of targets, and unity
# builds in batches.
#
# Unity: every target compiles its sources in batches of OMBREL_UNITY_BATCH
# (CMake's UNITY_BUILD). A source that cannot share a batch with the others
# (names that clash in anonymous namespaces, macros left defined) has a line
# "path/below/the/root.cpp side N" in cmake/unity-skip.txt: with the other
# sources of its side round it shares batches of their own (the target's
# batches are then groups: UNITY_BUILD_MODE GROUP). A line of the path alone
# compiles the source on its own, a line "target NAME" a whole target (or,
# in its CMakeLists, the properties SKIP_UNITY_BUILD_INCLUSION of the source
# and UNITY_BUILD of the target); -DOMBREL_UNITY=OFF turns it off for the
# whole tree.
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
# The test programs (whatever links GoogleTest) spend most of the build in
# the code of the test macros, not in what they test: in the optimised build
# types they are compiled at this level, the libraries they test keep theirs.
set(OMBREL_TEST_OPTIMIZATION "-O1" CACHE STRING
  "Optimisation of the targets that link GoogleTest in optimised builds (empty: the build type's)")
define_property(TARGET PROPERTY OMBREL_NO_PCH
  BRIEF_DOCS "The target takes no precompiled header"
  FULL_DOCS "Set on a target whose compile flags differ from the tree's (see cmake/OmbrelBuildSpeed.cmake).")

if(OMBREL_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${OMBREL_UNITY_BATCH})
endif()

# ccache takes compilations that use a precompiled header when it may ignore
# the header's time stamps and the macros defined in it; with gcc its
# preprocessor mode also needs -fpch-preprocess, which names the header in
# the preprocessed text (hashed with it) instead of expanding it.
set(_ombrel_pch_ccache_options "")
if(OMBREL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(_ombrel_pch_ccache_options -fpch-preprocess)
  endif()
endif()

set(_ombrel_pch_dir "${CMAKE_CURRENT_LIST_DIR}/pch")
set(_ombrel_unity_skip_file "${CMAKE_CURRENT_LIST_DIR}/unity-skip.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_ombrel_unity_skip_file}")

# Reads cmake/unity-skip.txt: the targets built without batches, the sources
# compiled alone (a line of the path) and those of a side round ("path side N",
# kept in the global property OMBREL_UNITY_SIDE:<path>).
function(_ombrel_read_unity_skips targets_out alone_out)
  file(STRINGS "${_ombrel_unity_skip_file}" lines REGEX "^[^#]")
  set(targets "")
  set(alone "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^target[ \t]+(.+)$")
      list(APPEND targets ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(.+[^ \t])[ \t]+side[ \t]+([0-9]+)$")
      set_property(GLOBAL PROPERTY "OMBREL_UNITY_SIDE:${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
    elseif(line)
      list(APPEND alone "${PROJECT_SOURCE_DIR}/${line}")
    endif()
  endforeach()
  set(${targets_out} "${targets}" PARENT_SCOPE)
  set(${alone_out} "${alone}" PARENT_SCOPE)
endfunction()

# Puts a target's batched sources into groups of its own: the sources of
# round 0 (the usual batches) and of each side round in batches of the
# target's size, in the order of its sources. A side round of one source
# stays alone. Group names carry the target's name, so that a source that
# two targets of one folder share stays in a group safe for both.
function(_ombrel_unity_groups target paths rounds)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  if(NOT size)
    set(size ${OMBREL_UNITY_BATCH})
  endif()
  list(LENGTH paths count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  set(used_rounds "")
  foreach(i RANGE ${last})
    list(GET rounds ${i} round)
    list(APPEND used_rounds ${round})
  endforeach()
  list(REMOVE_DUPLICATES used_rounds)
  foreach(round IN LISTS used_rounds)
    set(members "")
    foreach(i RANGE ${last})
      list(GET rounds ${i} r)
      if(r EQUAL round)
        list(GET paths ${i} path)
        list(APPEND members "${path}")
      endif()
    endforeach()
    list(LENGTH members n)
    if(n LESS 2 AND NOT round EQUAL 0)
      continue()
    endif()
    set(k 0)
    foreach(path IN LISTS members)
      math(EXPR batch "${k} / ${size}")
      set_source_files_properties("${path}" TARGET_DIRECTORY ${target}
        PROPERTIES UNITY_GROUP "${target}_${round}_${batch}")
      math(EXPR k "${k} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# The C and C++ sources of a target, as absolute paths.
function(_ombrel_compiled_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(home ${target} SOURCE_DIR)
  set(result "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${home}")
    list(APPEND result "${path}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Applies cmake/unity-skip.txt to one target.
function(_ombrel_unity_target target alone)
  _ombrel_compiled_sources(${target} paths)
  set(batched "")
  set(rounds "")
  set(has_side FALSE)
  foreach(path IN LISTS paths)
    if(path IN_LIST alone)
      set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    get_source_file_property(skip "${path}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_property(round GLOBAL PROPERTY "OMBREL_UNITY_SIDE:${path}")
    if(round)
      set(has_side TRUE)
    else()
      set(round 0)
    endif()
    list(APPEND batched "${path}")
    list(APPEND rounds ${round})
  endforeach()
  if(has_side)
    _ombrel_unity_groups(${target} "${batched}" "${rounds}")
  endif()
endfunction()

function(_ombrel_apply_unity_skips)
  _ombrel_read_unity_skips(skipped_targets alone)
  _ombrel_collect_targets("${PROJECT_SOURCE_DIR}" all_targets)
  foreach(target IN LISTS all_targets)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(target IN_LIST skipped_targets)
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
      continue()
    endif()
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
      _ombrel_unity_target(${target} "${alone}")
    endif()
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

# Compiles a target that links GoogleTest at OMBREL_TEST_OPTIMIZATION in the
# optimised build types (after the build type's flags, so that it wins).
function(_ombrel_test_optimization target family)
  if(OMBREL_TEST_OPTIMIZATION AND family MATCHES "_gtest$")
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${OMBREL_TEST_OPTIMIZATION}>")
  endif()
endfunction()

# The family of the precompiled header for a target: std, kit or qt, with
# _gtest when it links GoogleTest; qt_out tells whether it links Qt Core
# (whose users compile with -fPIC).
function(_ombrel_pch_family target out qt_out)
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
  if("Qt5::Core" IN_LIST linked)
    set(${qt_out} ON PARENT_SCOPE)
  else()
    set(${qt_out} OFF PARENT_SCOPE)
  endif()
endfunction()

# The target that compiles the header of a family, made on first use. The
# targets of hidden symbols or hidden inline functions take headers of their
# own (clang refuses a header whose visibility differs).
function(_ombrel_pch_donor family pic hidden inlines_hidden out)
  set(donor ombrel_pch_${family}_${pic})
  if(hidden)
    string(APPEND donor _hidden)
  endif()
  if(inlines_hidden)
    string(APPEND donor _inlines_hidden)
  endif()
  if(NOT TARGET ${donor})
    add_library(${donor} OBJECT "${_ombrel_pch_dir}/empty.cpp")
    set(position_independent OFF)
    if(pic STREQUAL "pic")
      set(position_independent ON)
    endif()
    set_target_properties(${donor} PROPERTIES OMBREL_LAYER test UNITY_BUILD OFF
      POSITION_INDEPENDENT_CODE ${position_independent} CXX_VISIBILITY_PRESET default)
    if(hidden)
      set_target_properties(${donor} PROPERTIES CXX_VISIBILITY_PRESET hidden)
    endif()
    if(inlines_hidden)
      set_target_properties(${donor} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
    endif()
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
    _ombrel_test_optimization(${donor} ${family})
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
    if(NOT compiles)
      continue()
    endif()
    _ombrel_pch_family(${target} family links_qt)
    _ombrel_test_optimization(${target} ${family})
    get_target_property(opted_out ${target} OMBREL_NO_PCH)
    if(NOT OMBREL_PCH OR opted_out)
      continue()
    endif()
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    get_target_property(type ${target} TYPE)
    # clang refuses a header compiled for another kind of code (-fPIC, -fPIE).
    if(pic OR links_qt OR type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      set(pic pic)
    else()
      set(pic exe)
    endif()
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
    set(hidden OFF)
    if(visibility STREQUAL "hidden")
      set(hidden ON)
    endif()
    if(NOT inlines_hidden)
      set(inlines_hidden OFF)
    endif()
    _ombrel_pch_donor(${family} ${pic} ${hidden} ${inlines_hidden} donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    # A header the compiler refuses is said, not passed over in silence.
    target_compile_options(${target} PRIVATE -Winvalid-pch ${_ombrel_pch_ccache_options})
  endforeach()
endfunction()

# Libraries that no user waits on (dialogs, settings and profile files, the
# dialog language, the add-in object model) are compiled at -O1 in the
# optimised build types: about two thirds of the time of -O2.
set(_ombrel_light_targets omApi ${OMBREL_OMAPI_FOLDER_LAYERS} platform_krdcl nerith_customization nerith_preferences nerith_profiles
  nerith_migration nerith_network)
function(_ombrel_apply_light_optimization)
  foreach(target IN LISTS _ombrel_light_targets)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ombrel_apply_light_optimization)

if(OMBREL_UNITY)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ombrel_apply_unity_skips)
endif()
# Also without precompiled headers: it sets the tests' optimisation.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ombrel_apply_pch)
