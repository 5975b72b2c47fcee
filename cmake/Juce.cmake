# JUCE 8.0.6 from Debian's source package, fetched by scripts/fetch-juce.sh into a cache outside git
# and built from source with add_subdirectory (juceaide included). Never find_package(JUCE): the
# machine may carry an older packaged JUCE.
set(TRUEFORM_JUCE_DIR "" CACHE PATH "An unpacked JUCE 8.0.6 tree (empty: fetch Debian's source package)")

if(NOT TRUEFORM_JUCE_DIR)
    execute_process(
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/scripts/fetch-juce.sh"
        OUTPUT_VARIABLE fetched_juce_dir
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE fetch_result)
    if(NOT fetch_result EQUAL 0 OR NOT EXISTS "${fetched_juce_dir}/CMakeLists.txt")
        message(FATAL_ERROR "Could not fetch Debian's JUCE source package (scripts/fetch-juce.sh)")
    endif()
    set(TRUEFORM_JUCE_DIR "${fetched_juce_dir}" CACHE PATH "An unpacked JUCE 8.0.6 tree" FORCE)
endif()

set(JUCE_BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
set(JUCE_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(JUCE_COPY_PLUGIN_AFTER_BUILD OFF CACHE BOOL "" FORCE)
set(JUCE_ENABLE_MODULE_SOURCE_GROUPS OFF CACHE BOOL "" FORCE)

add_subdirectory("${TRUEFORM_JUCE_DIR}" "${CMAKE_BINARY_DIR}/juce" EXCLUDE_FROM_ALL)
