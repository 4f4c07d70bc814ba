# The include root of an object model folder above, added by hand.
target_include_directories(omapi_values PRIVATE "${OMBREL_INCLUDE_ROOTS_DIR}/omapi_document")
