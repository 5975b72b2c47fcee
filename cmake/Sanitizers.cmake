# TRUEFORM_SANITIZE=address  -> AddressSanitizer + UndefinedBehaviorSanitizer
# TRUEFORM_SANITIZE=thread   -> ThreadSanitizer
# Applies to everything built in this tree (JUCE included), so use a separate build folder.
set(TRUEFORM_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE TRUEFORM_SANITIZE PROPERTY STRINGS "" address thread)

if(TRUEFORM_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(TRUEFORM_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT TRUEFORM_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TRUEFORM_SANITIZE must be empty, address or thread")
endif()
