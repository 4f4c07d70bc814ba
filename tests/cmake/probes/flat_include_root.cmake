# The flat include root of all folders.
target_include_directories(nerith_files PRIVATE "${PROJECT_SOURCE_DIR}/NERITHQT")
