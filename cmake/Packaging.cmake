# Install layout and the Debian package. Paths follow GNUInstallDirs, so the
# help engine's POCHETA_DATADIR and the installed help file always agree.

set(POCHETA_APP_ID org.pocheta.Pocheta)

# The program links no shared library of its own, so the $ORIGIN run path that
# qt_standard_project_setup() adds only draws a Debian policy complaint.
set_target_properties(pocheta PROPERTIES INSTALL_RPATH "")
install(TARGETS pocheta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the sections that only the
# linker and the compiler's notes need, as Debian's dh_strip does.
find_program(POCHETA_STRIP NAMES strip)
if(POCHETA_STRIP)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${POCHETA_STRIP}\" --remove-section=.comment --remove-section=.note
                            --strip-unneeded
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pocheta\"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/help/Pocheta.hlp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pocheta)
install(FILES ${PROJECT_SOURCE_DIR}/data/${POCHETA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${POCHETA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16x16 32x32 48x48 64x64 128x128 256x256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}/${POCHETA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/scalable/${POCHETA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Documents that Debian wants in every package: the copyright, the changelog
# and the manual pages, English and Japanese; the last three gzipped without
# a time stamp so that the package builds the same each time.
set(POCHETA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/pocheta)
set(POCHETA_HELP_DIR ${CMAKE_INSTALL_FULL_DATADIR}/pocheta)
set(POCHETA_DOC_BUILD ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/data/man/pocheta.1.in ${POCHETA_DOC_BUILD}/en/pocheta.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/man/ja/pocheta.1.in ${POCHETA_DOC_BUILD}/ja/pocheta.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog ${POCHETA_DOC_BUILD}/changelog COPYONLY)
find_program(POCHETA_GZIP gzip REQUIRED)
foreach(file en/pocheta.1 ja/pocheta.1 changelog)
    execute_process(COMMAND ${POCHETA_GZIP} -9nc ${POCHETA_DOC_BUILD}/${file}
                    OUTPUT_FILE ${POCHETA_DOC_BUILD}/${file}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${POCHETA_DOC_BUILD}/changelog.gz
        DESTINATION ${POCHETA_DOCDIR})
install(FILES ${POCHETA_DOC_BUILD}/en/pocheta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${POCHETA_DOC_BUILD}/ja/pocheta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pocheta)
set(CPACK_PACKAGE_VENDOR "Pocheta developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pocheta developers <maintainers@users.noreply.c-seed-6c21a209.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bill splitter with weighted shares")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME pocheta)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pocheta splits a restaurant or party bill among a group. Each row of members
has a role with its own weight, so some pay more and others less. Amounts are
rounded to a chosen unit, and what rounding leaves short is shared equally so
the collected money always covers the bill. The user interface is Japanese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The form is laid out for IPA Gothic, and without a platform plugin Qt
# cannot open a window at all; libqt6gui6 only recommends one. The toolkit's
# own dialog texts come in Japanese from qt6-translations-l10n. qt6-wayland
# is left out on purpose: in a Wayland session the program opens its windows
# through XWayland, where the desktop draws their frames (docs/decisions/0004-x-first-on-wayland.md).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The program has its data folder compiled in, so a package built for another
# prefix than the one it installs to would not find its help file.
set(CPACK_POCHETA_BUILD_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_POCHETA_HARDENED "${POCHETA_DEBIAN_HARDENING}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagingCheck.cmake)

include(CPack)
