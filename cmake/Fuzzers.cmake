# libFuzzer targets need clang: configure a separate build folder with
#   CC=clang CXX=clang++ cmake -B build-fuzz -DTRUEFORM_FUZZ=ON
# and build only the fuzz targets there (the product library carries the fuzzer's coverage
# instrumentation, which the plug-in and application targets do not link).
# Each fuzz target's saved corpus is also replayed by the unit tests, so CI runs it without clang.
option(TRUEFORM_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(TRUEFORM_FUZZ)
    target_compile_options(TrueformEQ PRIVATE -fsanitize=fuzzer-no-link)
    file(GLOB TRUEFORM_FUZZ_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/*.cpp")
    foreach(fuzz_source IN LISTS TRUEFORM_FUZZ_SOURCES)
        get_filename_component(fuzz_name "${fuzz_source}" NAME_WE)
        add_executable(${fuzz_name} "${fuzz_source}")
        target_compile_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${fuzz_name} PRIVATE trueform_consumer)
    endforeach()
endif()
