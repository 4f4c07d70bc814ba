# The module's folder, from which every folder of the object model can be reached.
target_include_directories(omapi_curves PRIVATE "${PROJECT_SOURCE_DIR}/omApi")
