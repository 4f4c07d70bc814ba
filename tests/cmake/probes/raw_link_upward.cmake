# A raw link from a folder to a folder above it.
target_link_libraries(nerith_files PRIVATE nerith_documents)
