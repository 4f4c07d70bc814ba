# The include root of a folder above, added by hand.
target_include_directories(nerith_files PRIVATE "${OMBREL_INCLUDE_ROOTS_DIR}/nerith_documents")
