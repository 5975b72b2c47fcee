# Addresses and names of the maker's online services are settings of a build: empty by default, so
# a default build (and CI) never sends a request anywhere. They reach the code through one
# generated header that only src/services/ServiceSettings.cpp includes.
set(TRUEFORM_CONTACT_EMAIL "" CACHE STRING "Maker's contact e-mail address")
set(TRUEFORM_COMMUNITY_INVITE_URL "" CACHE STRING "Community invite link shown in the account panel")
set(TRUEFORM_WEB_SITE_URL "" CACHE STRING "Maker's web site address")
set(TRUEFORM_CHAT_COMPLETIONS_URL "" CACHE STRING "Chat-completions endpoint of an outside language-model service")
set(TRUEFORM_API_BASE_URL "" CACHE STRING "Base address of the account and version service: https://…/ (empty: no requests)")
set(TRUEFORM_SIGN_IN_CLIENT_ID "" CACHE STRING "Client identifier of the sign-in application")
set(TRUEFORM_PRODUCT_PAGE_URL "" CACHE STRING "Web page of the family's other product")
set(TRUEFORM_ONLINE_MANUAL_URL "" CACHE STRING "Address of the online user manual")

foreach(setting CONTACT_EMAIL COMMUNITY_INVITE_URL WEB_SITE_URL CHAT_COMPLETIONS_URL API_BASE_URL
                SIGN_IN_CLIENT_ID PRODUCT_PAGE_URL ONLINE_MANUAL_URL)
    # The values become C++ string literals: refuse what would need escaping.
    if(TRUEFORM_${setting} MATCHES "[\"\\\\\n\r]")
        message(FATAL_ERROR "TRUEFORM_${setting} must not contain quotes, backslashes or line breaks")
    endif()
endforeach()

if(NOT TRUEFORM_API_BASE_URL STREQUAL "" AND NOT TRUEFORM_API_BASE_URL MATCHES "^https://[^/?#]+/([^?#]*/)?$")
    message(FATAL_ERROR "TRUEFORM_API_BASE_URL must be an absolute https:// address ending with \"/\" "
                        "(got \"${TRUEFORM_API_BASE_URL}\")")
endif()

configure_file("${CMAKE_CURRENT_SOURCE_DIR}/src/services/ServiceSettingsValues.h.in"
               "${CMAKE_BINARY_DIR}/generated/ServiceSettingsValues.h" @ONLY)
target_include_directories(TrueformEQ PRIVATE "${CMAKE_BINARY_DIR}/generated")
