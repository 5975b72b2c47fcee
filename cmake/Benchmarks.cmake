# Google Benchmark from Debian's libbenchmark-dev. Built by the test command, never run by CI:
#   build/bench/trueform_bench --benchmark_filter=...
find_package(benchmark REQUIRED)

file(GLOB_RECURSE TRUEFORM_BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
# The analyser-window benchmarks put real windows on a bare Xvfb, which needs the window-manager
# atoms and the tolerant X error handler the tests' support file provides.
find_package(X11 REQUIRED)
add_executable(trueform_bench ${TRUEFORM_BENCH_SOURCES} "${CMAKE_CURRENT_SOURCE_DIR}/tests/support/WindowManagerAtoms.cpp")
set_target_properties(trueform_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
target_link_libraries(trueform_bench PRIVATE trueform_consumer benchmark::benchmark X11::X11)
target_precompile_headers(trueform_bench PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src/TrueformPch.h")
# The benchmarks share the tests' small stand-in processor.
target_include_directories(trueform_bench PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
