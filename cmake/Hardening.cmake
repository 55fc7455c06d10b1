# Debian's hardening flags, as its own packages are built: stack protector,
# _FORTIFY_SOURCE, full RELRO with BIND_NOW. Off for development builds, where
# -O2 -g and the fortified calls would stand in the sanitizers' way.
option(POCHETA_DEBIAN_HARDENING "Compile and link with the flags of dpkg-buildflags (hardening=+all)" OFF)

if(POCHETA_DEBIAN_HARDENING)
    find_program(POCHETA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run from the source folder, which -ffile-prefix-map then maps to ".".
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${POCHETA_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(POCHETA_DEB_${kind} UNIX_COMMAND "${flags}")
    endforeach()
    add_compile_options(${POCHETA_DEB_CPPFLAGS} ${POCHETA_DEB_CXXFLAGS})
    add_link_options(${POCHETA_DEB_LDFLAGS})
    message(STATUS "Debian hardening: ${POCHETA_DEB_CPPFLAGS} ${POCHETA_DEB_CXXFLAGS} ${POCHETA_DEB_LDFLAGS}")
endif()
