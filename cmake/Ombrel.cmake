# Project helper: every target is declared through add_ombrel_library /
# add_ombrel_module / add_ombrel_executable / add_ombrel_test /
# add_ombrel_test_program (a folder of the executable is an add_ombrel_library
# with FOLDER). The layers and the edges allowed between them are the
# table below; a wrong edge fails at configure time, once when it is declared
# and again in the graph check that walks every target at the end.

set(OMBREL_STAGE "${CMAKE_BINARY_DIR}/stage")
set(OMBREL_BIN_DIR "${OMBREL_STAGE}/bin")
set(OMBREL_FRAMEWORKS_DIR "${OMBREL_STAGE}/Frameworks")
set(OMBREL_DEFAULT_FILES_DIR "${OMBREL_STAGE}/Default Files")
set(OMBREL_INCLUDE_ROOTS_DIR "${CMAKE_BINARY_DIR}/include-roots")
file(MAKE_DIRECTORY "${OMBREL_BIN_DIR}" "${OMBREL_FRAMEWORKS_DIR}" "${OMBREL_DEFAULT_FILES_DIR}")

# ombrel_layer(NAME [USES layer ...]): declares a layer above every layer
# declared before it. A layer may use itself and the layers it names, which
# must already be declared, so the table cannot hold a cycle.
function(ombrel_layer name)
  cmake_parse_arguments(A "" "" "USES" ${ARGN})
  get_property(known GLOBAL PROPERTY OMBREL_LAYERS)
  if(name IN_LIST known)
    message(FATAL_ERROR "layer ${name} is declared twice")
  endif()
  foreach(used IN LISTS A_USES)
    if(NOT used IN_LIST known)
      message(FATAL_ERROR "layer ${name} uses ${used}, which is not declared below it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY OMBREL_LAYERS ${name})
  set_property(GLOBAL PROPERTY OMBREL_LAYER_USES_${name} ${name} ${A_USES})
endfunction()

# --- The layers, bottom to top ----------------------------------------------
ombrel_layer(qt)
ombrel_layer(kit)
ombrel_layer(omlibrary)
ombrel_layer(kitmodule USES kit)
ombrel_layer(kernel USES kit qt)
ombrel_layer(native USES kit kernel qt)
ombrel_layer(maker USES kit kernel native qt)
ombrel_layer(charmap USES kit kernel qt)

# The folders of the executable (NERITHQT/<folder>, target nerith_<folder>).
# Each names the folders below it that it uses; all may use the platform.
set(_p kit kernel maker native omlibrary qt)
ombrel_layer(nerith_userbreak     USES ${_p})
ombrel_layer(nerith_tempfolder    USES ${_p})
ombrel_layer(nerith_versions      USES ${_p})
ombrel_layer(nerith_codepages     USES ${_p})
ombrel_layer(nerith_uilock        USES ${_p})
ombrel_layer(nerith_previews      USES ${_p})
ombrel_layer(nerith_dialogfolders USES ${_p})
ombrel_layer(nerith_fontlist      USES ${_p})
ombrel_layer(nerith_runtimemodules USES ${_p})
ombrel_layer(nerith_services      USES ${_p})
ombrel_layer(nerith_commands      USES ${_p})
ombrel_layer(nerith_appinterface  USES ${_p})
ombrel_layer(nerith_commandqueue  USES ${_p} nerith_appinterface)
ombrel_layer(nerith_crash         USES ${_p})
ombrel_layer(nerith_undo          USES ${_p})
# The program's icons (a resource of images) and the icon of an image file.
ombrel_layer(nerith_icons         USES ${_p})
ombrel_layer(nerith_files         USES ${_p})
ombrel_layer(nerith_settings      USES ${_p} nerith_files)
ombrel_layer(nerith_network       USES ${_p} nerith_files)
ombrel_layer(nerith_filefind      USES ${_p})
ombrel_layer(nerith_histories     USES ${_p})
ombrel_layer(nerith_variables     USES ${_p} nerith_files nerith_histories nerith_network)
ombrel_layer(nerith_migration     USES ${_p} nerith_files nerith_settings)
ombrel_layer(nerith_profiles      USES ${_p} nerith_appinterface nerith_files nerith_migration nerith_settings)
ombrel_layer(nerith_preferences   USES ${_p} nerith_settings)
ombrel_layer(nerith_documents     USES ${_p} nerith_appinterface nerith_commands nerith_filefind nerith_files
                                          nerith_histories nerith_variables)
# The print preview of a sheet: its canvas and dialog, run by the hub's preview service.
ombrel_layer(nerith_printpreview  USES ${_p} nerith_appinterface nerith_documents nerith_icons nerith_profiles
                                          nerith_settings nerith_variables)
ombrel_layer(nerith_hostservices  USES ${_p} nerith_documents nerith_files nerith_settings nerith_variables)
ombrel_layer(nerith_output        USES ${_p} nerith_hostservices)
ombrel_layer(nerith_kithooks      USES ${_p})
ombrel_layer(nerith_reactors      USES ${_p} nerith_documents)
ombrel_layer(nerith_apps          USES ${_p} nerith_appinterface nerith_commands nerith_reactors)
ombrel_layer(nerith_diesel        USES ${_p})
# The help window over the command stack and the profile's aliases.
ombrel_layer(nerith_help          USES ${_p} nerith_icons nerith_profiles)
# The automated-test hooks: test contexts, their LISP functions and command.
ombrel_layer(nerith_testhooks     USES ${_p})
# Room for what comes next, bottom to top: command processing and the command
# window, user input and selection, the main window, UI customisation, the
# action recorder and the C-level add-in interface.
ombrel_layer(nerith_commandline   USES ${_p} nerith_appinterface nerith_commands nerith_diesel nerith_documents
                                          nerith_icons nerith_profiles nerith_preferences nerith_variables)
ombrel_layer(nerith_userinput     USES ${_p} nerith_appinterface nerith_commandline nerith_documents nerith_variables)
ombrel_layer(nerith_mainwindow    USES ${_p} nerith_appinterface nerith_commandline nerith_userinput nerith_documents
                                          nerith_profiles nerith_preferences nerith_settings)
# The status bar with its drafting toggles, and the drawing-tab strip with its
# previews: both made for the main window, which knows them only by its hooks.
ombrel_layer(nerith_statusbar     USES ${_p} nerith_appinterface nerith_commandline nerith_diesel nerith_documents nerith_mainwindow
                                          nerith_icons nerith_preferences nerith_profiles nerith_settings nerith_userinput
                                          nerith_variables)
ombrel_layer(nerith_drawingtabs   USES ${_p} nerith_appinterface nerith_commandline nerith_documents nerith_icons
                                          nerith_mainwindow nerith_preferences nerith_previews nerith_profiles nerith_settings
                                          nerith_variables)
ombrel_layer(nerith_customization USES ${_p} nerith_appinterface nerith_commandline nerith_diesel nerith_files nerith_icons nerith_mainwindow nerith_migration nerith_profiles nerith_settings)
ombrel_layer(nerith_actionrecorder USES ${_p} nerith_commandline nerith_documents nerith_files nerith_userinput)
# The C-level add-in interface, by what it serves: the interface object's
# class and common part, then the folders that define its functions (each may
# use only the ones before it), and on top the object of a document, which
# makes the class whole. The object model's host helper stands apart.
ombrel_layer(nerith_omhelper      USES ${_p})
ombrel_layer(nerith_zptcore       USES ${_p})
ombrel_layer(nerith_zpttoolkit    USES ${_p} nerith_zptcore nerith_commandline)
ombrel_layer(nerith_zptinput      USES ${_p} nerith_zptcore nerith_zpttoolkit nerith_commandline nerith_userinput)
ombrel_layer(nerith_zptentities   USES ${_p} nerith_zptcore)
ombrel_layer(nerith_zptselection  USES ${_p} nerith_zptcore nerith_zpttoolkit nerith_zptinput nerith_zptentities)
ombrel_layer(nerith_zptdialogs    USES ${_p} nerith_zptcore)
ombrel_layer(nerith_zpt           USES ${_p} nerith_documents nerith_zptcore nerith_zpttoolkit nerith_zptinput
                                          nerith_zptentities nerith_zptselection nerith_zptdialogs)
# The service hub owns the managers; the start-up and the application object
# sit on top of it.
ombrel_layer(nerith_hub           USES ${_p} nerith_actionrecorder nerith_appinterface nerith_apps nerith_codepages nerith_commandqueue
                                          nerith_omhelper nerith_zptcore nerith_zptentities
                                          nerith_crash nerith_dialogfolders nerith_documents nerith_filefind
                                          nerith_files nerith_fontlist nerith_hostservices nerith_kithooks
                                          nerith_network nerith_output nerith_previews nerith_printpreview nerith_profiles
                                          nerith_reactors nerith_runtimemodules nerith_services
                                          nerith_tempfolder nerith_uilock nerith_undo nerith_userbreak
                                          nerith_variables nerith_versions)
ombrel_layer(nerith_startup       USES ${_p} nerith_files nerith_migration nerith_profiles nerith_settings)
ombrel_layer(nerith_app           USES ${_p} nerith_actionrecorder nerith_appinterface nerith_apps nerith_commandline nerith_crash nerith_customization nerith_help nerith_zpt
                                          nerith_documents nerith_drawingtabs nerith_hostservices nerith_hub nerith_mainwindow
                                          nerith_output nerith_preferences nerith_profiles nerith_reactors
                                          nerith_printpreview nerith_settings nerith_startup nerith_statusbar
                                          nerith_userinput)
set(_nerith_folders "")
get_property(_layers GLOBAL PROPERTY OMBREL_LAYERS)
foreach(_layer IN LISTS _layers)
  if(_layer MATCHES "^nerith_")
    list(APPEND _nerith_folders ${_layer})
  endif()
endforeach()
# nerith_core: the executable's library, every folder of it.
ombrel_layer(nerith USES ${_p} ${_nerith_folders})
set(OMBREL_NERITH_FOLDER_LAYERS ${_nerith_folders})
# The folders' rows, bottom to top, each with the folders it may use, for the
# check of the architecture guide's map of the folders (tools/folder-map).
set(_rows "")
foreach(_layer IN LISTS _nerith_folders)
  get_property(_uses GLOBAL PROPERTY OMBREL_LAYER_USES_${_layer})
  list(FILTER _uses INCLUDE REGEX "^nerith_")
  list(REMOVE_ITEM _uses ${_layer})
  string(REPLACE ";" " " _uses "${_uses}")
  string(APPEND _rows "${_layer}\t${_uses}\n")
endforeach()
file(WRITE "${CMAKE_BINARY_DIR}/ombrel-layers.tsv" "${_rows}")
unset(_rows)

# The folders of the object model (omApi/<folder>, target omapi_<folder>),
# bottom to top, each with the folders below it that it uses; all may use
# the platform. Level 0: the generated classes; level 1: the links and
# interfaces the folders above implement or install; level 2: the wrappers'
# levels; level 3: the wrapper families, each over the levels only (blocks
# take texts and layers, dimensions blocks and texts); level 4: the document
# wrapper, the only folder that names every family; level 5: the sketch
# manager, the services, the user interface and the add-in list; on top the
# application object.
set(_p kit kernel maker omlibrary qt)
ombrel_layer(omapi_generated  USES ${_p})
ombrel_layer(omapi_base       USES ${_p} omapi_generated)
ombrel_layer(omapi_values     USES ${_p} omapi_base omapi_generated)
ombrel_layer(omapi_object     USES ${_p} omapi_base omapi_generated omapi_values)
set(_omapi_levels omapi_base omapi_generated omapi_object omapi_values)
ombrel_layer(omapi_curves     USES ${_p} ${_omapi_levels})
ombrel_layer(omapi_areas      USES ${_p} ${_omapi_levels})
ombrel_layer(omapi_records    USES ${_p} ${_omapi_levels})
ombrel_layer(omapi_text       USES ${_p} ${_omapi_levels})
ombrel_layer(omapi_blocks     USES ${_p} ${_omapi_levels} omapi_records omapi_text)
ombrel_layer(omapi_dimensions USES ${_p} ${_omapi_levels} omapi_blocks omapi_text)
set(_omapi_families omapi_areas omapi_blocks omapi_curves omapi_dimensions omapi_records omapi_text)
ombrel_layer(omapi_commands   USES ${_p} omapi_base omapi_generated omapi_values)
ombrel_layer(omapi_export     USES ${_p} omapi_base omapi_generated omapi_object)
ombrel_layer(omapi_document   USES ${_p} ${_omapi_levels} ${_omapi_families} omapi_commands omapi_export)
ombrel_layer(omapi_sketch     USES ${_p} ${_omapi_levels} ${_omapi_families} omapi_document)
ombrel_layer(omapi_services   USES ${_p} omapi_base omapi_generated omapi_values)
ombrel_layer(omapi_inspector  USES ${_p} omapi_base omapi_generated omapi_object)
ombrel_layer(omapi_ui         USES ${_p} omapi_base omapi_generated omapi_object omapi_values)
ombrel_layer(omapi_manager    USES ${_p} omapi_base omapi_generated omapi_services)
ombrel_layer(omapi_dialogs    USES ${_p} omapi_base omapi_generated omapi_manager)
set(_omapi_folders "")
get_property(_layers GLOBAL PROPERTY OMBREL_LAYERS)
foreach(_layer IN LISTS _layers)
  if(_layer MATCHES "^omapi_")
    list(APPEND _omapi_folders ${_layer})
  endif()
endforeach()
ombrel_layer(omapi_app        USES ${_p} ${_omapi_folders})
list(APPEND _omapi_folders omapi_app)
set(OMBREL_OMAPI_FOLDER_LAYERS ${_omapi_folders})
# The module omApi.tx: its entry points over every folder.
ombrel_layer(omapi USES ${_p} ${_omapi_folders})
set(_p kit kernel maker native omlibrary qt)
ombrel_layer(ominterface USES kit omlibrary qt)
# C++ add-ins: the client headers, libomInterface and libomLibrary, no Qt.
ombrel_layer(omaddin USES omlibrary ominterface)
ombrel_layer(app USES ${_p} nerith)
ombrel_layer(test USES ${_p} kitmodule charmap nerith ${_nerith_folders} omapi ${_omapi_folders} ominterface omaddin app)
unset(_p)

# Libraries outside the project that any layer may link; GoogleTest only tests.
set(_ombrel_external_pattern "^(Boost::|Threads::|OpenSSL::|QuaZip::|dl$|stdc\\+\\+fs$|-Wl,)")
set(_ombrel_test_external_pattern "^(GTest::|PkgConfig::)")

# The layer of a dependency, or "" for an allowed outside library; fails on
# anything else.
function(_ombrel_dep_layer owner layer dep out)
  if(dep MATCHES "^Qt5::")
    set(${out} qt PARENT_SCOPE)
  elseif(dep MATCHES "${_ombrel_external_pattern}")
    set(${out} "" PARENT_SCOPE)
  elseif(layer STREQUAL "test" AND dep MATCHES "${_ombrel_test_external_pattern}")
    set(${out} "" PARENT_SCOPE)
  elseif(TARGET ${dep})
    get_target_property(dep_layer ${dep} OMBREL_LAYER)
    if(NOT dep_layer)
      message(FATAL_ERROR "${owner} (layer ${layer}) depends on ${dep}, which was declared without the project helper")
    endif()
    set(${out} ${dep_layer} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${owner}: unknown dependency '${dep}'")
  endif()
endfunction()

function(_ombrel_check_deps name layer)
  get_property(allowed GLOBAL PROPERTY OMBREL_LAYER_USES_${layer})
  if(NOT allowed)
    message(FATAL_ERROR "${name}: unknown layer '${layer}'")
  endif()
  foreach(dep IN LISTS ARGN)
    _ombrel_dep_layer(${name} ${layer} ${dep} dep_layer)
    if(dep_layer AND NOT dep_layer IN_LIST allowed)
      message(FATAL_ERROR "${name} (layer ${layer}) must not depend on ${dep} (layer ${dep_layer})")
    endif()
  endforeach()
endfunction()

function(_ombrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # In a unity batch a source is an included file: the test fixtures of its
  # anonymous namespace would be warned of as if they were in a header.
  if(OMBREL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The library search path of a target: origin_path, a folder relative to the
# target's file ($ORIGIN...). A staged file searches that folder only, never a
# folder of the build, which someone else may control once the tree is copied
# or left in a shared place; a file elsewhere in the build tree keeps the
# build's own paths as well. Where the file goes is known only once every
# folder has set its properties, so the choice is made at the end.
function(_ombrel_runpath target origin_path)
  set_target_properties(${target} PROPERTIES OMBREL_ORIGIN_RPATH "${origin_path}")
  set_property(GLOBAL APPEND PROPERTY OMBREL_RPATH_TARGETS ${target})
  get_property(deferred GLOBAL PROPERTY OMBREL_RPATH_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY OMBREL_RPATH_DEFERRED ON)
    cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _ombrel_set_runpaths)
  endif()
endfunction()

function(_ombrel_set_runpaths)
  get_property(targets GLOBAL PROPERTY OMBREL_RPATH_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(origin_path ${target} OMBREL_ORIGIN_RPATH)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(output_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    else()
      get_target_property(output_dir ${target} LIBRARY_OUTPUT_DIRECTORY)
    endif()
    string(FIND "${output_dir}/" "${OMBREL_STAGE}/" at)
    if(at EQUAL 0)
      set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${origin_path}" INSTALL_RPATH_USE_LINK_PATH OFF)
    else()
      # A folder that set a build path of its own keeps it.
      get_target_property(build_rpath ${target} BUILD_RPATH)
      if(NOT build_rpath)
        set_target_properties(${target} PROPERTIES BUILD_RPATH "${origin_path}")
      endif()
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "${origin_path}")
    endif()
  endforeach()
endfunction()

# Records that a folder of include roots belongs to a target.
function(ombrel_include_root target dir)
  set_property(GLOBAL PROPERTY "OMBREL_INCLUDE_OWNER:${dir}" ${target})
endfunction()

# add_ombrel_library(NAME LAYER <layer> KIND STATIC|SHARED|MODULE|INTERFACE
#                    [OUTPUT_NAME n] [SUFFIX s] [OUTPUT_DIRECTORY d]
#                    SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# SHARED libraries go to the Frameworks folder, MODULE (kit modules, ".tx") to the
# application folder, unless OUTPUT_DIRECTORY says otherwise; include/ below the
# folder is the public include root.
# add_ombrel_library(nerith_<folder> FOLDER SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# is the static library of a folder of the executable, in the layer of its
# name. Its headers are included as "<folder>/Name.h" through a root of its
# own in the build tree that holds only this folder, so that only the targets
# that link it can include it. A folder of the object model (omApi/<folder>)
# is named omapi_<folder> and is an object library: the module links every
# folder's objects, each once, as it compiled them when it was one target.
function(add_ombrel_library name)
  cmake_parse_arguments(A "FOLDER" "LAYER;KIND;OUTPUT_NAME;SUFFIX;OUTPUT_DIRECTORY"
                        "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(A_FOLDER)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    get_filename_component(part "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
    get_filename_component(part "${part}" NAME)
    set(prefix nerith)
    set(A_KIND STATIC)
    if(part STREQUAL "omApi")
      set(prefix omapi)
      set(A_KIND OBJECT)
    endif()
    if(NOT name STREQUAL "${prefix}_${folder}")
      message(FATAL_ERROR "${name}: the library of the folder ${folder} is named ${prefix}_${folder}")
    endif()
    set(A_LAYER ${name})
  endif()
  _ombrel_check_deps(${name} ${A_LAYER} ${A_DEPENDS} ${A_PRIVATE_DEPENDS})
  if(A_KIND STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
    set_target_properties(${name} PROPERTIES OMBREL_LAYER ${A_LAYER})
    target_link_libraries(${name} INTERFACE ${A_DEPENDS})
    return()
  endif()
  add_library(${name} ${A_KIND} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OMBREL_LAYER ${A_LAYER}
    CXX_VISIBILITY_PRESET default POSITION_INDEPENDENT_CODE ON)
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  if(A_KIND STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".tx"
      LIBRARY_OUTPUT_DIRECTORY "${OMBREL_BIN_DIR}")
    _ombrel_runpath(${name} "$ORIGIN/../Frameworks")
    # A module's calls of its own functions bind inside it when it loads,
    # with no search of the loaded libraries for each.
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
  elseif(A_KIND STREQUAL "SHARED")
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${OMBREL_FRAMEWORKS_DIR}")
    _ombrel_runpath(${name} "$ORIGIN")
    # The same for a shared library: the program's start binds the library's
    # calls of its own functions (its virtual tables' entries among them)
    # without looking each up. Its data is still looked up, so that a
    # variable the program and the library share stays one.
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
  endif()
  if(A_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${A_OUTPUT_DIRECTORY}")
  endif()
  if(A_SUFFIX)
    set_target_properties(${name} PROPERTIES SUFFIX ${A_SUFFIX})
  endif()
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
    ombrel_include_root(${name} "${CMAKE_CURRENT_SOURCE_DIR}/include")
  endif()
  if(A_FOLDER)
    set(root "${OMBREL_INCLUDE_ROOTS_DIR}/${name}")
    file(MAKE_DIRECTORY "${root}")
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${name} PUBLIC "${root}")
    ombrel_include_root(${name} "${root}")
    if(prefix STREQUAL "nerith")
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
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

# add_ombrel_executable(NAME LAYER <layer> [OUTPUT_DIRECTORY d] SOURCES ... DEPENDS ...):
# goes to the application folder unless OUTPUT_DIRECTORY says otherwise.
function(add_ombrel_executable name)
  cmake_parse_arguments(A "" "LAYER;OUTPUT_DIRECTORY" "SOURCES;DEPENDS" ${ARGN})
  _ombrel_check_deps(${name} ${A_LAYER} ${A_DEPENDS})
  if(NOT A_OUTPUT_DIRECTORY)
    set(A_OUTPUT_DIRECTORY "${OMBREL_BIN_DIR}")
  endif()
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OMBREL_LAYER ${A_LAYER}
    RUNTIME_OUTPUT_DIRECTORY "${A_OUTPUT_DIRECTORY}"
    ENABLE_EXPORTS ON)
  _ombrel_runpath(${name} "$ORIGIN/../Frameworks")
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  _ombrel_warnings(${name})
endfunction()

# add_ombrel_test_program(NAME SOURCES ... DEPENDS ...): a program of the
# tests in build/tests that CTest does not discover by itself (a child process
# of a test, or a test run through a wrapper). Tests find the staged program
# tree through OMBREL_STAGE_DIR and the shared fixtures through OMBREL_SHARED_DIR.
# Sources that many test programs share are compiled once, into an object
# library of their own, which each program that lists the source takes.
set(_ombrel_shared_test_sources
  # source (below tests/)                         object library        what it needs   include folders (below tests/)
  "platform/kernel/helpers/QtApplicationEnvironment.cpp|ombrel_test_qt_application|Qt5::Widgets GTest::gtest|"
  "NERITHQT/documents/DocumentWindowFakes.cpp|ombrel_test_document_fakes|nerith_core Qt5::Widgets|platform/kernel/interfaces NERITHQT/documents"
  "platform/kit/dxf_file/DxfFileTestSupport.cpp|ombrel_test_dxf_file_support|platform_kit kit_test_support GTest::gtest|"
  "omLibrary/AllocFault.cpp|ombrel_test_alloc_fault||")

# The object library of a shared test source, made on first use.
function(_ombrel_shared_test_library shared path needs includes)
  if(TARGET ${shared})
    return()
  endif()
  add_library(${shared} OBJECT "${path}")
  set_target_properties(${shared} PROPERTIES OMBREL_LAYER test)
  separate_arguments(needs)
  target_link_libraries(${shared} PRIVATE ${needs})
  separate_arguments(includes)
  list(TRANSFORM includes PREPEND "${PROJECT_SOURCE_DIR}/tests/")
  target_include_directories(${shared} PRIVATE ${includes})
  target_compile_definitions(${shared} PRIVATE
    OMBREL_STAGE_DIR="${OMBREL_STAGE}"
    OMBREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    OMBREL_SHARED_DIR="${OMBREL_SHARED_DIR}")
  _ombrel_warnings(${shared})
endfunction()

function(_ombrel_shared_test_objects sources out)
  set(result "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(shared "")
    foreach(entry IN LISTS _ombrel_shared_test_sources)
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 file)
      if(path STREQUAL "${PROJECT_SOURCE_DIR}/tests/${file}")
        list(GET entry 1 shared)
        list(GET entry 2 needs)
        list(GET entry 3 includes)
      endif()
    endforeach()
    if(NOT shared)
      list(APPEND result "${source}")
      continue()
    endif()
    _ombrel_shared_test_library(${shared} "${path}" "${needs}" "${includes}")
    list(APPEND result "$<TARGET_OBJECTS:${shared}>")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(add_ombrel_test_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  _ombrel_check_deps(${name} test ${A_DEPENDS})
  _ombrel_shared_test_objects("${A_SOURCES}" A_SOURCES)
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OMBREL_LAYER test
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  target_compile_definitions(${name} PRIVATE
    OMBREL_STAGE_DIR="${OMBREL_STAGE}"
    OMBREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    OMBREL_SHARED_DIR="${OMBREL_SHARED_DIR}")
  _ombrel_warnings(${name})
endfunction()

# Each GoogleTest case is a CTest test of its own (a process each), unless
# OMBREL_TESTS_BY_PROGRAM is on: then each program is one CTest test that runs
# all its cases in one process, as the sanitizer build does to save the
# start-up of every case. ISOLATED programs keep a process per case.
option(OMBREL_TESTS_BY_PROGRAM "Run each GoogleTest program as one test" OFF)

# add_ombrel_test(NAME SOURCES ... DEPENDS ... [QT] [ISOLATED]): a GoogleTest program run through CTest.
function(add_ombrel_test name)
  cmake_parse_arguments(A "QT;ISOLATED" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_ombrel_test_program(${name} SOURCES ${A_SOURCES} DEPENDS ${A_DEPENDS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  # One environment entry only: the properties are passed on as a flat list.
  set(env "OMBREL_TEST=1")
  if(A_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_property(GLOBAL APPEND PROPERTY OMBREL_UNIT_TEST_TARGETS ${name})
  set(labels unit ${A_LABELS})
  # The tests of the platform layers, the value library, the character map
  # and the object model's wrappers also run under the sanitizers (label
  # "sanitize"), and so does a program that names the label itself.
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder MATCHES "^(platform|omLibrary|KrCharMap|omApi)(/|$)" OR "sanitize" IN_LIST A_LABELS)
    list(APPEND labels sanitize)
    list(REMOVE_DUPLICATES labels)
    set_property(GLOBAL APPEND PROPERTY OMBREL_SANITIZE_TEST_TARGETS ${name})
  endif()
  if(OMBREL_TESTS_BY_PROGRAM AND NOT A_ISOLATED)
    string(REPLACE ";" "\\;" labels "${labels}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}" TIMEOUT 3000)
  else()
    # Discovered cases lose a list's separators on the way: they get one
    # label of the names joined ("unit_sanitize"), which -L and -LE match
    # as they match the names.
    list(JOIN labels "_" labels)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}")
  endif()
endfunction()

# ombrel_unit_tests builds what the tests of the label "unit" run: every
# GoogleTest program (each with the dependencies its folder gives it) and the
# program itself, and no benchmark nor picture or X test program.
# ombrel_sanitize_tests builds those of the label "sanitize" only.
function(_ombrel_unit_tests_target)
  get_property(programs GLOBAL PROPERTY OMBREL_UNIT_TEST_TARGETS)
  add_custom_target(ombrel_unit_tests)
  foreach(target IN LISTS programs ITEMS ombrel ombrel_runtime_modules ombrel_default_files ombrel_product_settings)
    if(TARGET ${target})
      add_dependencies(ombrel_unit_tests ${target})
    endif()
  endforeach()
  get_property(programs GLOBAL PROPERTY OMBREL_SANITIZE_TEST_TARGETS)
  add_custom_target(ombrel_sanitize_tests)
  foreach(target IN LISTS programs ITEMS ombrel_runtime_modules ombrel_default_files ombrel_product_settings)
    if(TARGET ${target})
      add_dependencies(ombrel_sanitize_tests ${target})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _ombrel_unit_tests_target)

include("${CMAKE_CURRENT_LIST_DIR}/OmbrelGraphCheck.cmake")
# After the graph check: its deferred call runs first.
include("${CMAKE_CURRENT_LIST_DIR}/OmbrelBuildSpeed.cmake")
