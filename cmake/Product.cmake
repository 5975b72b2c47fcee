# The product: one static library (JUCE's shared-code target) that holds all of the system's code,
# and the Standalone and VST3 deliverables that link it.

set(TRUEFORM_PRODUCT_NAME "Velmora Trueform EQ")
set(TRUEFORM_VST3_NAME "KQ_Velmora Trueform EQ")

juce_add_plugin(TrueformEQ
    PRODUCT_NAME "${TRUEFORM_PRODUCT_NAME}"
    PLUGIN_NAME "${TRUEFORM_PRODUCT_NAME}"
    COMPANY_NAME "Velmora"
    BUNDLE_ID "com.Velmora.VelmoraTrueformEQ"
    PLUGIN_MANUFACTURER_CODE Velm
    PLUGIN_CODE TfEq
    VERSION "${PROJECT_VERSION}"
    FORMATS Standalone VST3
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST3_CATEGORIES Fx EQ
    VST3_AUTO_MANIFEST FALSE
    NEEDS_CURL TRUE
    # The user manual window shows HTML in a web view: WebKitGTK 4.1, loaded at run time. The
    # standalone runs the web view as a child process of itself (JUCE's application main handles
    # it); the plug-in gets JUCE's small helper program, written out when a web view first opens.
    NEEDS_WEB_BROWSER TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE TRUEFORM_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/src/*.h")
list(REMOVE_ITEM TRUEFORM_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/src/TrueformPch.h")
target_sources(TrueformEQ PRIVATE ${TRUEFORM_SOURCES})
target_include_directories(TrueformEQ PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")

# JUCE's headers are precompiled for our own sources. JUCE's module sources are compiled as JUCE
# wrote them (each sets up its own macros before including its headers), so they skip the header.
target_precompile_headers(TrueformEQ PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_CURRENT_SOURCE_DIR}/src/TrueformPch.h>")
file(GLOB trueform_juce_module_sources "${TRUEFORM_JUCE_DIR}/modules/*/*.cpp" "${TRUEFORM_JUCE_DIR}/modules/*/*.c")
set_source_files_properties(${trueform_juce_module_sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
# Our sources compile in batches, so JUCE's headers are parsed once per batch rather than per file.
# Files whose file-local names clash with another's stay out of the batches.
set_target_properties(TrueformEQ PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
set(TRUEFORM_SOURCES_OUTSIDE_BATCHES
    ui/widgets/DozEzoLookAndFeel.cpp
    ui/widgets/HorizontalButton.cpp
    ui/widgets/HorizontalButtonWDualToggle.cpp
    ui/widgets/HorizontalButtonWToggle.cpp
    ui/widgets/HorizontalSliderContainer.cpp
    ui/widgets/PillPainting.cpp
    ui/widgets/RotaryKnobContainer.cpp
    ui/widgets/RoundedDropDownContainer.cpp
    ui/widgets/ToggleIconButtonComponent.cpp
    ui/widgets/ColumnResizeDividerComponent.cpp
    ui/widgets/ScrollingNameLabel.cpp
    standalone/CustomStandalonePluginHolder.cpp
    dsp/posteq/SpectralTransforms.cpp)
list(TRANSFORM TRUEFORM_SOURCES_OUTSIDE_BATCHES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/src/")
set_source_files_properties(${TRUEFORM_SOURCES_OUTSIDE_BATCHES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Embedded resources (language tables, images, scripts) as JUCE binary data.
file(GLOB_RECURSE TRUEFORM_RESOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/*")
list(FILTER TRUEFORM_RESOURCES EXCLUDE REGEX "/(README\\.md|\\.gitkeep|[^/]*\\.py)$")
if(TRUEFORM_RESOURCES)
    juce_add_binary_data(TrueformResources
        HEADER_NAME BinaryData.h
        NAMESPACE BinaryData
        SOURCES ${TRUEFORM_RESOURCES})
    set_target_properties(TrueformResources PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
    target_link_libraries(TrueformEQ PRIVATE TrueformResources)
endif()

# JUCE's options, in one place.
target_compile_definitions(TrueformEQ
    PUBLIC
        JUCE_WEB_BROWSER=1
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        # JUCE's FFT (and so every convolution) runs on FFTW: measured about 9x faster for a
        # stereo 4096-tap convolution in 512-frame blocks (bench/ConvolutionBench). Linked, not
        # loaded by name at run time: that name (libfftw3f.so) comes only with the -dev package, so
        # a user's machine would silently fall back to JUCE's own FFT. The deliverables depend on
        # libfftw3f.so.3 instead (tests/deliverables checks it).
        JUCE_DSP_USE_STATIC_FFTW=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1
        JUCE_JACK=1)

target_link_libraries(TrueformEQ
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_extra
        PkgConfig::TRUEFORM_SYSTEM_LIBS
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)

# Our own sources get JUCE's recommended warnings (set on the target, so the precompiled header is
# built with the same flags); JUCE's module sources are compiled quietly, as JUCE wrote them.
target_link_libraries(TrueformEQ PRIVATE juce::juce_recommended_warning_flags)
set_source_files_properties(${trueform_juce_module_sources} PROPERTIES COMPILE_OPTIONS "-w")

# The VST3 bundle carries its own name, distinct from the standalone application's.
get_target_property(trueform_vst3_dir TrueformEQ_VST3 LIBRARY_OUTPUT_DIRECTORY)
set(TRUEFORM_VST3_BUNDLE "${CMAKE_BINARY_DIR}/TrueformEQ_artefacts/$<CONFIG>/VST3/${TRUEFORM_VST3_NAME}.vst3")
set_target_properties(TrueformEQ_VST3 PROPERTIES
    OUTPUT_NAME "${TRUEFORM_VST3_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${TRUEFORM_VST3_BUNDLE}/Contents/${JUCE_TARGET_ARCHITECTURE}-linux")

# Everything a consumer of the static library (tests, benchmarks, fuzzers) needs to compile
# against it: the same include folders and definitions, without compiling JUCE a second time.
add_library(trueform_consumer INTERFACE)
target_include_directories(trueform_consumer INTERFACE
    $<TARGET_PROPERTY:TrueformEQ,INCLUDE_DIRECTORIES>)
target_compile_definitions(trueform_consumer INTERFACE
    $<TARGET_PROPERTY:TrueformEQ,COMPILE_DEFINITIONS>)
target_link_libraries(trueform_consumer INTERFACE TrueformEQ)
