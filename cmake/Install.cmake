# Installation: the game as one folder, <prefix>/lib/quillory, holding the executable with
# Sound/ and Help/ beside it (the game finds them from its own real path, and the settings
# file it writes there stays in a folder the user owns); a launcher link in <prefix>/bin;
# a desktop entry; and the icon in the hicolor theme.
#
# The install also leaves a record in the game's folder, install_manifest.txt (every file
# it put in place) and install_dirs.txt (the folders it had to create), from which
# scripts/uninstall.sh removes exactly that again. Run after Assets.cmake.

set(QUILLORY_APP_DIR lib/quillory)

# Every folder the install may create, for the record; parents are found at install time.
set(quillory_install_dirs ${QUILLORY_APP_DIR} ${QUILLORY_APP_DIR}/Help ${QUILLORY_APP_DIR}/Sound
  bin share/applications)
foreach(file IN LISTS quillory_help_sources)
  get_filename_component(folder ${QUILLORY_APP_DIR}/Help/${file} DIRECTORY)
  list(APPEND quillory_install_dirs ${folder})
endforeach()
foreach(size IN LISTS QUILLORY_ICON_SIZES)
  list(APPEND quillory_install_dirs share/icons/hicolor/${size}x${size}/apps)
endforeach()
list(REMOVE_DUPLICATES quillory_install_dirs)

install(CODE "
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallSteps.cmake\")
  quillory_install_begin(\"${QUILLORY_APP_DIR}\" \"${quillory_install_dirs}\")
")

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

# A relative link keeps working when the whole prefix is moved or staged with DESTDIR.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/desktop)
file(RELATIVE_PATH quillory_link_target ${CMAKE_INSTALL_PREFIX}/bin ${CMAKE_INSTALL_PREFIX}/${QUILLORY_APP_DIR}/quillory)
file(CREATE_LINK ${quillory_link_target} ${CMAKE_BINARY_DIR}/desktop/quillory SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/desktop/quillory DESTINATION bin)

foreach(size IN LISTS QUILLORY_ICON_SIZES)
  install(FILES ${QUILLORY_ICON_DIR}/${size}x${size}/apps/quillory.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The desktop entry names the executable by its absolute path, which is only known once
# the prefix is (cmake --install --prefix may differ from the configured one).
install(CODE "
  quillory_install_desktop_entry(\"${CMAKE_SOURCE_DIR}/res/quillory.desktop.in\"
    \"${CMAKE_BINARY_DIR}/desktop/quillory.desktop\" \"${QUILLORY_APP_DIR}/quillory\")
  quillory_install_end()
")
