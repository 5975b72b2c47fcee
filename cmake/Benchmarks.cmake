# Google Benchmark from Debian's libbenchmark-dev. Built by the test command, never run by CI:
#   build/bench/trueform_bench --benchmark_filter=...
find_package(benchmark REQUIRED)

file(GLOB_RECURSE TRUEFORM_BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
# bench/ui_load is a program of its own (below), not a set of Google benchmarks.
list(FILTER TRUEFORM_BENCH_SOURCES EXCLUDE REGEX "/bench/ui_load/")
# The analyser-window benchmarks put real windows on a bare Xvfb, which needs the window-manager
# atoms and the tolerant X error handler the tests' support file provides.
find_package(X11 REQUIRED)
add_executable(trueform_bench ${TRUEFORM_BENCH_SOURCES} "${CMAKE_CURRENT_SOURCE_DIR}/tests/support/WindowManagerAtoms.cpp")
set_target_properties(trueform_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
target_link_libraries(trueform_bench PRIVATE trueform_consumer benchmark::benchmark X11::X11)
target_precompile_headers(trueform_bench PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src/TrueformPch.h")
# The benchmarks share the tests' small stand-in processor.
target_include_directories(trueform_bench PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")

# What the running interface costs, situation by situation: the real editor in a window with a fake
# audio feed, CPU read from /proc. Needs an X display; see bench/ui_load/EditorLoadBench.cpp.
file(GLOB TRUEFORM_UI_LOAD_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/ui_load/*.cpp")
add_executable(trueform_ui_load ${TRUEFORM_UI_LOAD_SOURCES} "${CMAKE_CURRENT_SOURCE_DIR}/tests/support/WindowManagerAtoms.cpp")
set_target_properties(trueform_ui_load PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
target_link_libraries(trueform_ui_load PRIVATE trueform_consumer X11::X11)
target_precompile_headers(trueform_ui_load REUSE_FROM trueform_bench)
target_include_directories(trueform_ui_load PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
