# The Debian package, built by CPack from a build configured with QUILLORY_PACKAGE=ON:
# the same install as `make install`, under /usr, with what Debian asks of every package
# besides (the copyright in its machine-readable form, the changelog, dependencies worked
# out from the libraries the executable links). Included after Install.cmake.

set(QUILLORY_MAINTAINER "The Quillory developers <quillory@users.noreply.github.com>"
  CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(QUILLORY_HOMEPAGE "https://quillory.github.io/" CACHE STRING "The game's home page")

if(NOT QUILLORY_PACKAGE)
  return()
endif()

# Debian calls this licence Expat. Its copyright line becomes the Copyright field; the rest
# is the licence text, indented one space with blank lines as " .", as the format wants.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE quillory_license)
if(NOT quillory_license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no copyright line followed by the licence text.")
endif()
set(QUILLORY_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" quillory_license "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " QUILLORY_LICENSE_TEXT " ${quillory_license}")
set(quillory_doc ${CMAKE_BINARY_DIR}/package-doc)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/package/copyright.in ${quillory_doc}/copyright @ONLY)

# A native package keeps its changelog as changelog.gz; -n for the same bytes every build.
add_custom_command(
  OUTPUT ${quillory_doc}/changelog.gz
  COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${QUILLORY_GZIP} ${CMAKE_CURRENT_SOURCE_DIR}/package/changelog
    ${quillory_doc}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/package/changelog
  VERBATIM)
add_custom_target(quillory_package_doc ALL DEPENDS ${quillory_doc}/changelog.gz)
install(FILES ${quillory_doc}/copyright ${quillory_doc}/changelog.gz DESTINATION share/doc/quillory)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillory developers")
set(CPACK_PACKAGE_CONTACT "${QUILLORY_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLORY_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack joins these to the libraries dpkg-shlibdeps finds. Qt's GUI library only recommends
# its platform plugins, and without them the game has no window at all. The Wayland plugin
# lets it run natively in a Wayland session, where it otherwise goes through XWayland:
# worth having, not needed. Qt's own translations put its standard buttons, shortcut names
# and edit-box menu into the player's language beside the game's texts.
# SDL is loaded at run time, not linked, so dpkg-shlibdeps cannot see it: named here, at the
# first version with every function the sound output looks up (SDL_TLSCleanup). Without it
# the game still runs, silent.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsdl2-2.0-0 (>= 2.0.16)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of overlapping rectangles")
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/package/description CPACK_PACKAGE_DESCRIPTION)
# Read at configure time: an edit of either must configure again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/package/description)
include(CPack)
