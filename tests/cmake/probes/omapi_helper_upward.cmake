# A folder of the object model that names a folder above it.
add_ombrel_library(probe_omapi_upward LAYER omapi_curves KIND STATIC SOURCES "${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp"
  DEPENDS omapi_sketch)
