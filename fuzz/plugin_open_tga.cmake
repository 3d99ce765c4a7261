bwvoq_add_fuzzer(plugin_open_tga fuzz_plugin_open.cpp BW_TGA_code)
# The entry the host calls, as the module exports it.
target_sources(fuzz_plugin_open_tga PRIVATE ${PROJECT_SOURCE_DIR}/plugin/PluginEntry.cpp)
