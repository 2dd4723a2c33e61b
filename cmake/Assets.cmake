# Files that ship beside the executable or with the desktop: the help page, copied into
# build/Help/, and the application icon at the sizes a desktop asks for.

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

# Desktop icons are the 16 and 32 pixel pictures blown up by whole factors without
# smoothing, so that the pixel art keeps its sharp edges at every size.
find_program(QUILLORY_IMAGEMAGICK NAMES magick convert)
if(NOT QUILLORY_IMAGEMAGICK)
  message(FATAL_ERROR "ImageMagick (magick or convert) is needed to make the desktop icons; run 'make deps'.")
endif()

set(QUILLORY_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(QUILLORY_ICON_SIZES 16 32 48 64 128 256)
set(quillory_icon_outputs)
foreach(size IN LISTS QUILLORY_ICON_SIZES)
  # The 32 pixel picture has the finer detail; the 16 pixel one serves sizes that 32 does not divide.
  math(EXPR rest "${size} % 32")
  if(rest EQUAL 0)
    set(base 32)
  else()
    set(base 16)
  endif()
  math(EXPR percent "${size} * 100 / ${base}")
  set(output ${QUILLORY_ICON_DIR}/${size}x${size}/apps/quillory.png)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORY_ICON_DIR}/${size}x${size}/apps
    COMMAND ${QUILLORY_IMAGEMAGICK} ${CMAKE_SOURCE_DIR}/res/icon${base}.xpm -scale ${percent}% -strip PNG32:${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/res/icon${base}.xpm
    COMMENT "Making the ${size}x${size} icon"
    VERBATIM)
  list(APPEND quillory_icon_outputs ${output})
endforeach()

add_custom_target(quillory_assets DEPENDS ${quillory_help_outputs} ${quillory_icon_outputs})
add_dependencies(quillory quillory_assets)
