# Install layout, desktop integration and the Debian package.
#
# Installed tree (prefix /usr in the package):
#   lib/bamso/bamso                 the game (installed by app/), with
#   lib/bamso/SOUND/*.wav           its sounds (tools/) and
#   lib/bamso/Bamso.qhc, Bamso.qch  its help (help/) beside it
#   bin/bamso -> ../lib/bamso/bamso relative symlinks, made here
#   games/bamso -> ../lib/bamso/bamso
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6,
#   share/doc/bamso/{copyright,changelog.gz}
#
# Included by the top-level CMakeLists.txt after every target is defined.

include(GNUInstallDirs)

set(BAMSO_PKG_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(BAMSO_PKG_BINARY_DIR ${CMAKE_BINARY_DIR}/packaging)
# The Debian package installs under /usr.
set(BAMSO_PKG_PREFIX /usr)
set(BAMSO_PKG_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/bamso)
file(MAKE_DIRECTORY ${BAMSO_PKG_BINARY_DIR})

if(NOT TARGET bamso)
  message(WARNING "Packaging: there is no target 'bamso' yet; the package will lack the game")
endif()

# Directories created while installing get 0755 whatever the umask.
set(BAMSO_PKG_DIR_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${BAMSO_PKG_DIR_PERMISSIONS})

# ---------------------------------------------------------------------------
# bin/bamso: a relative symlink to the real executable, so that the game still
# finds SOUND/ and its help beside its real path. Debian's policy wants a
# game's program in /usr/games (lintian errs on a games package without one),
# so games/bamso is a second such link.
set(BAMSO_INSTALL_GAMESDIR "games" CACHE STRING
    "Directory, relative to the install prefix, for a second link to the game (Debian's /usr/games); empty for none")
set(BAMSO_PKG_LINK_DIRS ${CMAKE_INSTALL_BINDIR} ${BAMSO_INSTALL_GAMESDIR})
list(REMOVE_DUPLICATES BAMSO_PKG_LINK_DIRS)
foreach(_dir IN LISTS BAMSO_PKG_LINK_DIRS BAMSO_INSTALL_PROGDIR)
  if(IS_ABSOLUTE "${_dir}")
    message(FATAL_ERROR "Packaging: ${_dir} must be relative to the install prefix")
  endif()
endforeach()
foreach(_dir IN LISTS BAMSO_PKG_LINK_DIRS)
  file(RELATIVE_PATH _target "/prefix/${_dir}" "/prefix/${BAMSO_INSTALL_PROGDIR}/bamso")
  set(_code [=[
  set(_bamso_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@_dir@/bamso")
  message(STATUS "Installing: ${_bamso_link} -> @_target@")
  get_filename_component(_bamso_link_dir "${_bamso_link}" DIRECTORY)
  file(MAKE_DIRECTORY "${_bamso_link_dir}")
  file(REMOVE "${_bamso_link}")
  file(CREATE_LINK "@_target@" "${_bamso_link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_bamso_link}")
]=])
  string(CONFIGURE "${_code}" _code @ONLY)
  install(CODE "${_code}")
endforeach()

# ---------------------------------------------------------------------------
# Icons: PNGs for the hicolor theme rendered at build time from the SVG
# artwork; the small sizes from the 32x32 drawing, the large from the 256 one.
set(BAMSO_ICON_SMALL ${CMAKE_SOURCE_DIR}/assets/icon.svg)
set(BAMSO_ICON_LARGE ${CMAKE_SOURCE_DIR}/assets/icon-256.svg)
set(BAMSO_PKG_GENERATED "")

# bamso_render_icon is one of the build tools (tools/build).
if(EXISTS ${BAMSO_ICON_SMALL} AND EXISTS ${BAMSO_ICON_LARGE})
  foreach(size 16 32 48 64 128 256)
    if(size LESS_EQUAL 48)
      set(_svg ${BAMSO_ICON_SMALL})
    else()
      set(_svg ${BAMSO_ICON_LARGE})
    endif()
    set(_png ${BAMSO_PKG_BINARY_DIR}/icons/${size}x${size}/${BAMSO_APP_ID}.png)
    add_custom_command(
      OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${BAMSO_PKG_BINARY_DIR}/icons/${size}x${size}
      # A build step: sanitizer builds must not fail on the toolkit's leaks.
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:bamso_render_icon> ${_svg} ${size} ${_png}
      DEPENDS bamso_render_icon ${_svg}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND BAMSO_PKG_GENERATED ${_png})
    install(FILES ${_png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${BAMSO_ICON_LARGE}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${BAMSO_APP_ID}.svg)
else()
  message(WARNING "Packaging: assets/icon.svg or assets/icon-256.svg is missing; "
                  "the icons are left out until they exist (re-run CMake then)")
endif()

# ---------------------------------------------------------------------------
# Debian documentation: copyright, and the changelog and the manual compressed
# with gzip -9n (no name, no time stamp: reproducible).
find_program(BAMSO_GZIP gzip REQUIRED)
# The manual names the program directory as the package installs it.
set(BAMSO_MAN_PROGDIR "${BAMSO_PKG_PREFIX}/${BAMSO_INSTALL_PROGDIR}")
configure_file(${BAMSO_PKG_SOURCE_DIR}/bamso.6.in ${BAMSO_PKG_BINARY_DIR}/man/bamso.6 @ONLY)

set(BAMSO_PKG_CHANGELOG_GZ ${BAMSO_PKG_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${BAMSO_PKG_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BAMSO_PKG_BINARY_DIR}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${BAMSO_PKG_SOURCE_DIR}/changelog ${BAMSO_PKG_BINARY_DIR}/doc/changelog
  COMMAND ${BAMSO_GZIP} -9nf ${BAMSO_PKG_BINARY_DIR}/doc/changelog
  DEPENDS ${BAMSO_PKG_SOURCE_DIR}/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
set(BAMSO_PKG_MAN_GZ ${BAMSO_PKG_BINARY_DIR}/man/bamso.6.gz)
add_custom_command(
  OUTPUT ${BAMSO_PKG_MAN_GZ}
  COMMAND ${BAMSO_GZIP} -9nkf ${BAMSO_PKG_BINARY_DIR}/man/bamso.6
  DEPENDS ${BAMSO_PKG_BINARY_DIR}/man/bamso.6
  COMMENT "Compressing the manual page"
  VERBATIM)
list(APPEND BAMSO_PKG_GENERATED ${BAMSO_PKG_CHANGELOG_GZ} ${BAMSO_PKG_MAN_GZ})
add_custom_target(bamso_packaging_files ALL DEPENDS ${BAMSO_PKG_GENERATED})

install(FILES ${BAMSO_PKG_SOURCE_DIR}/copyright ${BAMSO_PKG_CHANGELOG_GZ} DESTINATION ${BAMSO_PKG_DOCDIR})
install(FILES ${BAMSO_PKG_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BAMSO_PKG_SOURCE_DIR}/${BAMSO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release it describes is the project's version.
configure_file(${BAMSO_PKG_SOURCE_DIR}/${BAMSO_APP_ID}.metainfo.xml.in ${BAMSO_PKG_BINARY_DIR}/${BAMSO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${BAMSO_PKG_BINARY_DIR}/${BAMSO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# ---------------------------------------------------------------------------
# The Debian package (cpack -G DEB in the build directory).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bamso)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Zovazo)
set(CPACK_PACKAGE_CONTACT "Zovazo <games@zovazo.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zovazo.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click adventure of a hungry bear")
set(CPACK_PACKAGE_DESCRIPTION
"Bamso is a hungry bear. Somewhere in the human's house there is honey, and
a letter in the park tells him where to start looking. Walk him through the
park, the school, the farm and the town, find the key, read the scroll,
outwit the mouse in the corridor and eat three honey jars to win.

A faithful port of a small 1990s adventure game to Qt 6 and SDL2.")
set(CPACK_RESOURCE_FILE_LICENSE ${BAMSO_PKG_SOURCE_DIR}/copyright)
set(CPACK_PACKAGING_INSTALL_PREFIX ${BAMSO_PKG_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${BAMSO_PKG_DIR_PERMISSIONS})

set(CPACK_DEBIAN_PACKAGE_NAME bamso)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zovazo <games@zovazo.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zovazo.example/")
# Libraries from dpkg-shlibdeps, plus the plugins it cannot see: the platform
# plugins and the help engine's database driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game's texts are measured for Liberation Sans, the stand-in for the
# old desktop's sans serif.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-liberation")
# In a Wayland session the game runs natively with Qt's Wayland plugin, and
# through XWayland without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# cpack --config CPackSourceConfig.cmake: the sources without builds or Git.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME bamso-${PROJECT_VERSION})
set(CPACK_PROJECT_CONFIG_FILE ${BAMSO_PKG_SOURCE_DIR}/CPackProjectConfig.cmake)
set(CPACK_SOURCE_IGNORE_FILES
    "^${CMAKE_SOURCE_DIR}/\\.git/"
    "^${CMAKE_SOURCE_DIR}/build/"
    "^${CMAKE_SOURCE_DIR}/build-[^/]*/"
    "\\.user$")

include(CPack)

# ---------------------------------------------------------------------------
if(BAMSO_TESTS)
  add_test(NAME packaging.desktop-entry
           COMMAND desktop-file-validate ${BAMSO_PKG_SOURCE_DIR}/${BAMSO_APP_ID}.desktop)
  add_test(NAME packaging.appstream
           COMMAND appstreamcli validate --no-net ${BAMSO_PKG_BINARY_DIR}/${BAMSO_APP_ID}.metainfo.xml)
  # The changelog is history, written by hand: its newest entry must be the
  # version being built.
  add_test(NAME packaging.changelog-version
           COMMAND sh -c "head -n1 \"$1\" | grep -F \"(${PROJECT_VERSION})\"" sh ${BAMSO_PKG_SOURCE_DIR}/changelog)
  set_tests_properties(packaging.desktop-entry packaging.appstream packaging.changelog-version PROPERTIES LABELS packaging)

  # The game as a person gets it: packaged, installed, started on an X
  # display, clicked and closed from its menu.
  add_test(NAME e2e
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/run.sh
                   --build-dir ${CMAKE_BINARY_DIR}
                   --bindir ${CMAKE_INSTALL_BINDIR}
                   --progdir ${BAMSO_INSTALL_PROGDIR}
                   --gamesdir "${BAMSO_INSTALL_GAMESDIR}")
  set_tests_properties(e2e PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 240)
endif()
