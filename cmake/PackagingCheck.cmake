# Read by cpack before each generator runs.
if(NOT CPACK_POCHETA_BUILD_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
    message(FATAL_ERROR "This build looks for its data under ${CPACK_POCHETA_BUILD_PREFIX}, "
                        "but the package installs to ${CPACK_PACKAGING_INSTALL_PREFIX}. "
                        "Configure with -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}.")
endif()
# A package is built as Debian builds its own, hardened.
if(NOT CPACK_POCHETA_HARDENED)
    message(FATAL_ERROR "The package is built with Debian's hardening flags. "
                        "Configure with -DPOCHETA_DEBIAN_HARDENING=ON.")
endif()
