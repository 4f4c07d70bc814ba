# A C++ add-in declared through the helper with an edge to Qt.
add_ombrel_library(probe_addin LAYER omaddin KIND MODULE
  SOURCES "${PROJECT_SOURCE_DIR}/tests/addins/sample/SampleAddin.cpp" DEPENDS omInterface Qt5::Core)
