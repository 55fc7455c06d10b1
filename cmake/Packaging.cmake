# Install layout and the Debian package. Paths follow GNUInstallDirs, so the
# help engine's POCHETA_DATADIR and the installed help file always agree.

set(POCHETA_APP_ID org.pocheta.Pocheta)

# The program links no shared library of its own, so the $ORIGIN run path that
# qt_standard_project_setup() adds only draws a Debian policy complaint.
set_target_properties(pocheta PROPERTIES INSTALL_RPATH "")
install(TARGETS pocheta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pocheta)
set(CPACK_PACKAGE_VENDOR "Pocheta developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pocheta developers <maintainers@users.noreply.c-seed-6c21a209.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pocheta.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bill splitter with weighted shares")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME pocheta)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pocheta splits a restaurant or party bill among a group. Each row of members
has a role with its own weight, so some pay more and others less. Amounts are
rounded to a chosen unit, and what rounding leaves short is shared equally so
the collected money always covers the bill. The user interface is Japanese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The form is laid out for IPA Gothic, and without a platform plugin Qt
# cannot open a window at all; libqt6gui6 only recommends one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The program has its data folder compiled in, so a package built for another
# prefix than the one it installs to would not find its help file.
set(CPACK_POCHETA_BUILD_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagingCheck.cmake)

include(CPack)
