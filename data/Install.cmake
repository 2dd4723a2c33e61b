# Installation: the game as one folder, <prefix>/lib/quillory, holding the executable with
# Sound/ and Help/ beside it (the game finds them from its own real path) and the marker
# that keeps the game from writing there; a launcher link;
# and what desktops and software centres read: the desktop entry, the AppStream metainfo,
# the icon in the hicolor theme and the manual page.
#
# `make install` puts the launcher in <prefix>/bin and leaves a record in the game's folder,
# install_manifest.txt (every file it put in place) and install_dirs.txt (the folders it had
# to create), from which scripts/uninstall.sh removes exactly that again. A build for the
# Debian package (QUILLORY_PACKAGE) puts the launcher in <prefix>/games, where Debian keeps
# games, and records nothing: the package manager does that. Included by CMakeLists.txt beside it.

set(QUILLORY_APP_DIR lib/quillory)
if(QUILLORY_PACKAGE)
  set(QUILLORY_LAUNCHER_DIR games)
else()
  set(QUILLORY_LAUNCHER_DIR bin)
endif()
set(QUILLORY_ICON_THEME_DIR share/icons/hicolor)

# Every folder the install may create, for the record; parents are found at install time.
set(quillory_install_dirs ${QUILLORY_APP_DIR} ${QUILLORY_APP_DIR}/Help ${QUILLORY_APP_DIR}/Sound
  ${QUILLORY_LAUNCHER_DIR} share/applications share/metainfo share/man/man6
  ${QUILLORY_ICON_THEME_DIR}/scalable/apps)
foreach(file IN LISTS quillory_help_sources)
  get_filename_component(folder ${QUILLORY_APP_DIR}/Help/${file} DIRECTORY)
  list(APPEND quillory_install_dirs ${folder})
endforeach()
foreach(size IN LISTS QUILLORY_ICON_SIZES)
  list(APPEND quillory_install_dirs ${QUILLORY_ICON_THEME_DIR}/${size}x${size}/apps)
endforeach()
list(REMOVE_DUPLICATES quillory_install_dirs)

install(CODE "include(\"${CMAKE_CURRENT_SOURCE_DIR}/InstallSteps.cmake\")")
if(NOT QUILLORY_PACKAGE)
  install(CODE "quillory_install_begin(\"${QUILLORY_APP_DIR}\" \"${quillory_install_dirs}\")")
endif()

# Link paths outside the build tree (a Qt or SDL2 not in the system's folders) stay
# reachable from the installed executable.
set_target_properties(quillory PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
install(TARGETS quillory RUNTIME DESTINATION ${QUILLORY_APP_DIR})
# File by file from the list of sources, so that a page removed from the sources but still
# lying in an older build folder is not shipped.
foreach(file IN LISTS quillory_help_sources)
  get_filename_component(folder ${QUILLORY_APP_DIR}/Help/${file} DIRECTORY)
  install(FILES ${QUILLORY_HELP_DIR}/${file} DESTINATION ${folder})
endforeach()
# The sound effects are made by the build; whatever the build holds there is installed.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Sound/ DESTINATION ${QUILLORY_APP_DIR}/Sound OPTIONAL)

# The game keeps settings and statistics beside itself only in a folder of the player's: an
# installed game's folder belongs to the package manager or whoever installed it, even when
# root, who could write there, plays. This file tells the game so (src/storage/SettingsLocation
# holds the same name); its text is for a person who finds it.
set(quillory_marker ${CMAKE_BINARY_DIR}/install/quillory.installed)
file(CONFIGURE OUTPUT ${quillory_marker} CONTENT
  "This Quillory was installed here: it keeps each player's settings and statistics in \$XDG_CONFIG_HOME/quillory/ (~/.config/quillory/), never in this folder.\n")
install(FILES ${quillory_marker} DESTINATION ${QUILLORY_APP_DIR})

# A relative link keeps working when the whole prefix is moved or staged with DESTDIR.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/desktop)
file(RELATIVE_PATH quillory_link_target ${CMAKE_INSTALL_PREFIX}/${QUILLORY_LAUNCHER_DIR}
  ${CMAKE_INSTALL_PREFIX}/${QUILLORY_APP_DIR}/quillory)
file(CREATE_LINK ${quillory_link_target} ${CMAKE_BINARY_DIR}/desktop/quillory SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/desktop/quillory DESTINATION ${QUILLORY_LAUNCHER_DIR})

install(FILES ${QUILLORY_ICON_SVG} DESTINATION ${QUILLORY_ICON_THEME_DIR}/scalable/apps
  RENAME ${QUILLORY_APP_ID}.svg)
foreach(size IN LISTS QUILLORY_ICON_SIZES)
  install(FILES ${QUILLORY_ICON_DIR}/${size}x${size}/apps/${QUILLORY_APP_ID}.png
    DESTINATION ${QUILLORY_ICON_THEME_DIR}/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/${QUILLORY_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${QUILLORY_MAN_PAGE} DESTINATION share/man/man6)

# The desktop entry's Exec line depends on where the launcher ends up, which is only known
# once the prefix is (cmake --install --prefix may differ from the configured one).
if(QUILLORY_PACKAGE)
  set(quillory_exec_by_name TRUE)
else()
  set(quillory_exec_by_name FALSE)
endif()
install(CODE "
  quillory_install_desktop_entry(\"${CMAKE_CURRENT_SOURCE_DIR}/desktop/${QUILLORY_APP_ID}.desktop.in\"
    \"${CMAKE_BINARY_DIR}/desktop/${QUILLORY_APP_ID}.desktop\"
    \"${QUILLORY_APP_DIR}/quillory\" \"${QUILLORY_LAUNCHER_DIR}\" ${quillory_exec_by_name})
")
if(NOT QUILLORY_PACKAGE)
  install(CODE "quillory_install_end()")
endif()
