# Installing Sostra 2000 as a desktop program, and its Debian package:
#   cmake --install BUILD --prefix /usr        the program, its menu entry, icons and metadata
#   cd BUILD && cpack -G DEB                   sostra2000_<version>_<arch>.deb
# The windows are the package: without them there is nothing to install.
include_guard(GLOBAL)
if(NOT SOSTRA_BUILD_UI)
    return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ProjectInfo.cmake)
include(GNUInstallDirs)

set(_sostra_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(_sostra_icon_svg ${PROJECT_SOURCE_DIR}/ui/pictures/sostra.svg)
# The PNGs of the icon are drawn from the SVG at build time, in ui/ (SOSTRA_ICON_DIR), at the
# sizes that desktops look up in the hicolor theme before they fall back to scaling.

# --- AppStream metadata -----------------------------------------------------------------------
set(_sostra_metainfo ${CMAKE_CURRENT_BINARY_DIR}/${SOSTRA_APPSTREAM_ID}.metainfo.xml)
configure_file(${_sostra_packaging_dir}/sostra2000.metainfo.xml.in ${_sostra_metainfo} @ONLY)

# --- Install rules (app/ installs the executable itself) ---------------------------------------
# What Debian wants beside every program (Policy 12.1, 12.5, 12.7): its manual page, the
# copyright file (machine-readable, DEP-5) and the changelog, compressed like the manual pages.
# lintian (scripts/package.sh) finds nothing to report, not even information, but for the page
# under /usr/share/sostra2000, which it takes for documentation by its .html: the one override,
# with its reason, is in packaging/sostra2000.lintian-overrides.
sostra_install_manpage(${_sostra_packaging_dir}/sostra2000.1)
set(_sostra_docdir ${CMAKE_INSTALL_DATADIR}/doc/sostra2000)
configure_file(${_sostra_packaging_dir}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
configure_file(${_sostra_packaging_dir}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
set(_sostra_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${_sostra_changelog_gz}
    COMMAND ${SOSTRA_GZIP} -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${_sostra_changelog_gz}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
add_custom_target(sostra_changelog ALL DEPENDS ${_sostra_changelog_gz})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${_sostra_changelog_gz}
        DESTINATION ${_sostra_docdir})
if(TARGET sostra_pagina)
    install(FILES ${_sostra_packaging_dir}/sostra2000.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sostra2000)
endif()
install(FILES ${_sostra_packaging_dir}/sostra2000.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_sostra_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_sostra_icon_svg}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME sostra2000.svg)
foreach(size IN LISTS SOSTRA_ICON_SIZES)
    install(FILES ${SOSTRA_ICON_DIR}/sostra-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME sostra2000.png)
endforeach()

# --- Checks of the metadata, where Debian's validators are installed ---------------------------
if(SOSTRA_BUILD_TESTS)
    find_program(SOSTRA_APPSTREAMCLI appstreamcli)
    find_program(SOSTRA_DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(SOSTRA_APPSTREAMCLI)
        add_test(NAME packaging.metainfo_valid
                 COMMAND ${SOSTRA_APPSTREAMCLI} validate --no-net ${_sostra_metainfo})
    endif()
    if(SOSTRA_DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging.desktop_entry_valid
                 COMMAND ${SOSTRA_DESKTOP_FILE_VALIDATE} ${_sostra_packaging_dir}/sostra2000.desktop)
    endif()
endif()

# --- Debian package ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sostra2000)
set(CPACK_PACKAGE_VENDOR "Sostra 2000 developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SOSTRA_EMAIL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "reinforced-concrete column check under a centred axial force")
# Debian wants the long description in lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Sostra 2000 checks the cross-section of a reinforced-concrete column\n"
    "(pilastro in c.a.) loaded by a centred axial force, by the allowable-stress\n"
    "method. It takes the section's sides in cm, the concrete class (Rbk 150 to\n"
    "Rbk 500), the number, diameter and grade of the longitudinal bars and the\n"
    "axial force in tonnes, and shows the steel and concrete areas, the allowable\n"
    "and effective stresses of both materials in kg/cm2 and whether each material\n"
    "is verified. The user interface is in Italian.\n"
    "The package also installs sostra2000-verifica, which runs the same check\n"
    "over every row of a CSV spreadsheet and writes the results beside them.\n"
    "Each check can be previewed, printed or exported as a one-page PDF\n"
    "calculation report.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SOSTRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SOSTRA_HOMEPAGE})
# dpkg-shlibdeps reads the libraries that the executable links (Qt's SVG library among them,
# whose package also brings the SVG icon plugin); what it cannot see is what the windows draw
# with: the fonts metric-compatible with Arial and Times New Roman (Liberation) and the
# fallback faces (DejaVu).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# Qt's own texts in Italian for the file, print and preview dialogs of the report; without
# them those dialogs speak English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
