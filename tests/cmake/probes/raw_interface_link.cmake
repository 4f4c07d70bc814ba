# A raw interface link from a folder to a folder above it.
target_link_libraries(nerith_settings INTERFACE nerith_profiles)
