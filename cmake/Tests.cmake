# GoogleTest from Debian's libgtest-dev. One executable for the unit tests (every .cpp under tests/
# except the folders and files that build their own programs), discovered by ctest before each run.
find_package(GTest REQUIRED)
include(GoogleTest)

# Sanitizer builds: every test reads the repository's suppression files (tests/sanitizers/, each
# entry with its reason) and gets more time, since instrumented code runs several times slower.
# Leak stacks are unwound in full: system libraries built without frame pointers would otherwise
# end them at their first frame, before the frame a suppression names.
set(TRUEFORM_SANITIZER_TEST_PROPERTIES "")
set(TRUEFORM_UNIT_TEST_TIMEOUT 300)
if(TRUEFORM_SANITIZE STREQUAL "thread")
    set(TRUEFORM_SANITIZER_TEST_PROPERTIES ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizers/tsan.supp:second_deadlock_stack=1")
    set(TRUEFORM_UNIT_TEST_TIMEOUT 1200)
elseif(TRUEFORM_SANITIZE STREQUAL "address")
    set(TRUEFORM_SANITIZER_TEST_PROPERTIES ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizers/lsan.supp:fast_unwind_on_malloc=0")
    set(TRUEFORM_UNIT_TEST_TIMEOUT 1200)
endif()

file(GLOB_RECURSE TRUEFORM_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
list(FILTER TRUEFORM_TEST_SOURCES EXCLUDE REGEX "/tests/(host|fuzz|gallery|webview)/|/tests/standalone/(RunAndClose|StateTool)\\.cpp$|/tests/processor/SharedLayoutWriter\\.cpp$")

add_executable(trueform_tests ${TRUEFORM_TEST_SOURCES})
target_include_directories(trueform_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
target_compile_definitions(trueform_tests PRIVATE
    TRUEFORM_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
    TRUEFORM_SHARED_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/../shared/fixtures"
    TRUEFORM_LAYOUT_WRITER="$<TARGET_FILE:trueform_layout_writer>")
# X11 lets the test process create the window-manager atoms a bare Xvfb lacks (WindowManagerAtoms.cpp).
find_package(X11 REQUIRED)
# OpenSSL makes the self-signed certificate of the loopback test server's TLS mode.
find_package(OpenSSL REQUIRED)
target_link_libraries(trueform_tests PRIVATE trueform_consumer GTest::gtest GTest::gmock X11::X11 OpenSSL::SSL OpenSSL::Crypto)
target_precompile_headers(trueform_tests PRIVATE
    "${CMAKE_CURRENT_SOURCE_DIR}/src/TrueformPch.h"
    <gtest/gtest.h>)
# The test files compile in batches: each would otherwise parse JUCE's headers on its own, which is
# most of a cold build on a small CI machine. Files whose file-local names clash with another's stay
# out of the batches.
set_target_properties(trueform_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
set(TRUEFORM_TESTS_OUTSIDE_BATCHES
    ui/widgets/HorizontalButtonWToggleTest.cpp
    ui/widgets/HorizontalButtonWDualToggleTest.cpp
    dsp/posteq/SosRuntimeTest.cpp
    standalone/CustomStandaloneFilterWindowTest.cpp
    processor/AudioThreadAllocationTest.cpp
    processor/BypassAndLatencyTest.cpp
    processor/EqMixAndSwitchTest.cpp
    processor/SilenceShortcutTest.cpp
    processor/DiagnosticsTest.cpp
    analysis/LoudnessRangeTest.cpp)
list(TRANSFORM TRUEFORM_TESTS_OUTSIDE_BATCHES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/tests/")
set_source_files_properties(${TRUEFORM_TESTS_OUTSIDE_BATCHES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
gtest_discover_tests(trueform_tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${TRUEFORM_UNIT_TEST_TIMEOUT} LABELS unit ${TRUEFORM_SANITIZER_TEST_PROPERTIES})

# Loads the built VST3 bundle through JUCE's own VST3 hosting, as a host would. It compiles the
# hosting side of JUCE on its own, so the product carries no plug-in hosting code.
juce_add_console_app(trueform_vst3_host_tests PRODUCT_NAME "trueform_vst3_host_tests")
file(GLOB TRUEFORM_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/host/*.cpp")
target_sources(trueform_vst3_host_tests PRIVATE
    ${TRUEFORM_HOST_TEST_SOURCES}
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/support/TestMain.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/support/WindowManagerAtoms.cpp")
target_include_directories(trueform_vst3_host_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
target_compile_definitions(trueform_vst3_host_tests PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    TRUEFORM_VST3_BUNDLE="${TRUEFORM_VST3_BUNDLE}"
    TRUEFORM_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")
# The editor test opens a real window: the same X setup as the unit tests.
target_link_libraries(trueform_vst3_host_tests PRIVATE
    juce::juce_audio_processors
    GTest::gtest
    X11::X11)
# Only a test harness: compiled without optimisation or debug information, which makes this second
# build of JUCE's hosting side several times cheaper.
target_compile_options(trueform_vst3_host_tests PRIVATE -O0 -g0)
add_dependencies(trueform_vst3_host_tests TrueformEQ_VST3)
gtest_discover_tests(trueform_vst3_host_tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${TRUEFORM_UNIT_TEST_TIMEOUT} LABELS host ${TRUEFORM_SANITIZER_TEST_PROPERTIES})

# Starts the standalone application under the current X display, waits for its window and asks it
# to close, as a window manager would.
add_executable(trueform_run_and_close "${CMAKE_CURRENT_SOURCE_DIR}/tests/standalone/RunAndClose.cpp")
target_link_libraries(trueform_run_and_close PRIVATE X11::X11)
# Reads and changes a saved processor state through the real processor, so the smoke test can
# check that a change survives a restart without knowing the state format.
add_executable(trueform_state_tool "${CMAKE_CURRENT_SOURCE_DIR}/tests/standalone/StateTool.cpp")
target_link_libraries(trueform_state_tool PRIVATE trueform_consumer)
# Stores graph layouts into the shared settings file from a second process, for the test that two
# processes saving at the same time keep each other's layouts.
add_executable(trueform_layout_writer "${CMAKE_CURRENT_SOURCE_DIR}/tests/processor/SharedLayoutWriter.cpp")
target_include_directories(trueform_layout_writer PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
target_link_libraries(trueform_layout_writer PRIVATE trueform_consumer)
add_dependencies(trueform_tests trueform_layout_writer)
add_test(NAME StandaloneSmoke.StartsShowsWindowAndQuits
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/standalone/smoke.sh"
        "$<TARGET_FILE:TrueformEQ_Standalone>" "$<TARGET_FILE:trueform_run_and_close>"
        "${TRUEFORM_PRODUCT_NAME}" "$<TARGET_FILE:trueform_state_tool>")
set_tests_properties(StandaloneSmoke.StartsShowsWindowAndQuits PROPERTIES
    TIMEOUT 900 LABELS standalone ${TRUEFORM_SANITIZER_TEST_PROPERTIES})

# Opens the user manual window in a real web view (WebKitGTK) and checks its page and searches. A
# real JUCE application: the web view runs in a child process that is this program started again.
add_executable(trueform_manual_webview "${CMAKE_CURRENT_SOURCE_DIR}/tests/webview/ManualWebViewApp.cpp")
target_include_directories(trueform_manual_webview PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
target_link_libraries(trueform_manual_webview PRIVATE trueform_consumer)
add_test(NAME UserManualWebView.ShowsPagesAndSearchesThem COMMAND trueform_manual_webview)
set_tests_properties(UserManualWebView.ShowsPagesAndSearchesThem PROPERTIES
    TIMEOUT 600 LABELS webview ${TRUEFORM_SANITIZER_TEST_PROPERTIES})
add_test(NAME UserManualWebView.ItsChildEndsWhenTheApplicationDies
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/webview/orphaned-child.sh" "$<TARGET_FILE:trueform_manual_webview>")
set_tests_properties(UserManualWebView.ItsChildEndsWhenTheApplicationDies PROPERTIES
    TIMEOUT 600 LABELS webview ${TRUEFORM_SANITIZER_TEST_PROPERTIES})

# Both deliverables call FFTW themselves and load its runtime library (libfftw3f.so.3), so a user's
# machine without the -dev package still runs every convolution on FFTW.
add_test(NAME Deliverables.RunTheirFftsOnFftw
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/deliverables/linked-fftw.sh"
        "$<TARGET_FILE:TrueformEQ_Standalone>" "$<TARGET_FILE:TrueformEQ_VST3>")
set_tests_properties(Deliverables.RunTheirFftsOnFftw PROPERTIES TIMEOUT 300 LABELS deliverables)

# The gallery: draws one page of the interface (widget kit, panels) in a real window into a PNG,
# for looking at under Xvfb. Each page registers itself (tests/gallery/GalleryPage.h).
# A test program only; nothing runs it automatically.
file(GLOB TRUEFORM_GALLERY_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/gallery/*.cpp")
add_executable(trueform_gallery ${TRUEFORM_GALLERY_SOURCES} "${CMAKE_CURRENT_SOURCE_DIR}/tests/support/WindowManagerAtoms.cpp")
target_include_directories(trueform_gallery PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
target_link_libraries(trueform_gallery PRIVATE trueform_consumer X11::X11)
