# Qt's Linguist tools as plain programs: Debian ships them with the Qt translation tools
# package, without the CMake package that would wrap them.
find_program(QUILLORY_LRELEASE NAMES lrelease lrelease-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} REQUIRED)
find_program(QUILLORY_LUPDATE NAMES lupdate lupdate-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} REQUIRED)

# Where lupdate reads the texts: the text functions and the forms. The translation tests use
# the same arguments on copies of the .ts files.
set(QUILLORY_LUPDATE_ARGS -locations none -no-obsolete -source-language en
  ${CMAKE_SOURCE_DIR}/src/texts ${CMAKE_SOURCE_DIR}/res CACHE INTERNAL "")

# quillory_embed_translations(<target> <ts files...>): each .ts built into a .qm and carried
# in <target> as a resource under :/i18n.
function(quillory_embed_translations target)
  set(qm_files)
  foreach(ts ${ARGN})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${QUILLORY_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} quillory_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
    FILES ${qm_files})
endfunction()

# quillory_update_translations_target(<ts files...>): `cmake --build <folder> --target
# update_translations` brings every .ts in step with the sources: new texts come in
# unfinished, texts no longer used go.
function(quillory_update_translations_target)
  add_custom_target(update_translations
    COMMAND ${QUILLORY_LUPDATE} ${QUILLORY_LUPDATE_ARGS} -ts ${ARGN}
    COMMENT "Updating the translations from the sources"
    VERBATIM)
endfunction()
