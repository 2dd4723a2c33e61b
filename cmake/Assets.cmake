# Files that ship beside the executable or with the desktop: the help page, copied into
# build/Help/, and what desktops and software centres show of the game.

# The help folder is copied file by file so that an edited page is copied again on the
# next build; the glob is re-checked at build time, so a new file needs no re-run either.
set(QUILLORY_HELP_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/Help)
set(QUILLORY_HELP_DIR ${CMAKE_BINARY_DIR}/Help)
file(GLOB_RECURSE quillory_help_sources CONFIGURE_DEPENDS
  LIST_DIRECTORIES false RELATIVE ${QUILLORY_HELP_SOURCE_DIR} ${QUILLORY_HELP_SOURCE_DIR}/*)
set(quillory_help_outputs)
foreach(file IN LISTS quillory_help_sources)
  add_custom_command(
    OUTPUT ${QUILLORY_HELP_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUILLORY_HELP_SOURCE_DIR}/${file} ${QUILLORY_HELP_DIR}/${file}
    DEPENDS ${QUILLORY_HELP_SOURCE_DIR}/${file}
    COMMENT "Copying Help/${file}"
    VERBATIM)
  list(APPEND quillory_help_outputs ${QUILLORY_HELP_DIR}/${file})
endforeach()

add_custom_target(quillory_help DEPENDS ${quillory_help_outputs})
add_dependencies(quillory quillory_help)

# What desktops and software centres read, as installed: the application icon at the sizes
# a desktop asks for, drawn from one scalable picture, and the manual page, compressed.
# None of it is needed to play, so `make run` does not wait for it.
set(QUILLORY_APP_ID io.github.quillory.Quillory)
find_program(QUILLORY_RSVG_CONVERT rsvg-convert)
if(NOT QUILLORY_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (librsvg2-bin) is needed to make the desktop icons; run 'make deps'.")
endif()
find_program(QUILLORY_GZIP gzip REQUIRED)

set(QUILLORY_ICON_SVG ${CMAKE_SOURCE_DIR}/res/quillory.svg)
set(QUILLORY_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(QUILLORY_ICON_SIZES 16 24 32 48 64 128 256)
set(quillory_desktop_outputs)
foreach(size IN LISTS QUILLORY_ICON_SIZES)
  set(output ${QUILLORY_ICON_DIR}/${size}x${size}/apps/${QUILLORY_APP_ID}.png)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORY_ICON_DIR}/${size}x${size}/apps
    COMMAND ${QUILLORY_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
      --output ${output} ${QUILLORY_ICON_SVG}
    DEPENDS ${QUILLORY_ICON_SVG}
    COMMENT "Making the ${size}x${size} icon"
    VERBATIM)
  list(APPEND quillory_desktop_outputs ${output})
endforeach()

# -n leaves the time stamp out, so the same page always compresses to the same bytes.
set(QUILLORY_MAN_PAGE ${CMAKE_BINARY_DIR}/man/quillory.6.gz)
add_custom_command(
  OUTPUT ${QUILLORY_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${QUILLORY_GZIP} ${CMAKE_SOURCE_DIR}/docs/quillory.6 ${QUILLORY_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/quillory.6
  COMMENT "Compressing the manual page"
  VERBATIM)
list(APPEND quillory_desktop_outputs ${QUILLORY_MAN_PAGE})

add_custom_target(quillory_desktop ALL DEPENDS ${quillory_desktop_outputs})
