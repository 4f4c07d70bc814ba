# A library declared without the helper.
add_library(probe_raw STATIC "${PROJECT_SOURCE_DIR}/NERITHQT/files/KrDrawingFormat.cpp")
