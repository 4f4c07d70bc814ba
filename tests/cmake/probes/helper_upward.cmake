# A folder library declared through the helper with an edge to a folder above it.
add_ombrel_library(probe_upward LAYER nerith_files KIND STATIC
  SOURCES "${PROJECT_SOURCE_DIR}/NERITHQT/files/KrDrawingFormat.cpp" DEPENDS nerith_documents)
