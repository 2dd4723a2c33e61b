# Install-time steps that CMake has no rule for. This file is read by `cmake --install`,
# not at configure time: CMAKE_INSTALL_PREFIX is the prefix of this install, and the
# files land under $ENV{DESTDIR} when that is set. Recorded paths leave DESTDIR out, as
# CMake's own manifest does.

function(quillory_record_paths app_dir out_files out_dirs)
  set(${out_files} "${CMAKE_INSTALL_PREFIX}/${app_dir}/install_manifest.txt" PARENT_SCOPE)
  set(${out_dirs} "${CMAKE_INSTALL_PREFIX}/${app_dir}/install_dirs.txt" PARENT_SCOPE)
endfunction()

function(quillory_read_lines path out)
  set(lines)
  if(EXISTS "$ENV{DESTDIR}${path}")
    file(STRINGS "$ENV{DESTDIR}${path}" lines)
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Before anything is copied: which of the folders the install needs (and their parents)
# do not exist yet, so that uninstalling removes those and no folder the user had. What an
# earlier install into this prefix recorded is kept, so reinstalling forgets nothing.
function(quillory_install_begin app_dir dirs)
  cmake_path(NORMAL_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE prefix)
  string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
  set(CMAKE_INSTALL_PREFIX "${prefix}")
  set(created)
  foreach(dir IN LISTS dirs)
    set(path "${prefix}/${dir}")
    while(NOT EXISTS "$ENV{DESTDIR}${path}" AND NOT IS_SYMLINK "$ENV{DESTDIR}${path}")
      list(APPEND created "${path}")
      get_filename_component(parent "${path}" DIRECTORY)
      if(parent STREQUAL path OR parent STREQUAL "")
        break()
      endif()
      set(path "${parent}")
    endwhile()
  endforeach()

  quillory_record_paths("${app_dir}" files_record dirs_record)
  quillory_read_lines("${files_record}" old_files)
  quillory_read_lines("${dirs_record}" old_dirs)
  list(APPEND old_dirs ${created})
  list(REMOVE_DUPLICATES old_dirs)
  set_property(GLOBAL PROPERTY QUILLORY_APP_DIR "${app_dir}")
  set_property(GLOBAL PROPERTY QUILLORY_OLD_FILES "${old_files}")
  set_property(GLOBAL PROPERTY QUILLORY_DIRS "${old_dirs}")
endfunction()

# The desktop entry's Exec line is split like a shell command line, so the path goes in
# double quotes with the four characters that stay special there escaped, and "%" doubled
# for the field codes; the key file then doubles every backslash once more.
function(quillory_desktop_exec path out)
  if(path MATCHES "[\r\n\t]")
    message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break or tab: ${path}")
  endif()
  string(REPLACE "\\" "\\\\" value "${path}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "`" "\\`" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# A desktop launcher searches PATH as a shell does, so where the install's launcher folder
# is on PATH the entry names the game alone, as menus and software centres expect, and a
# full path is needed only for a prefix off PATH.
function(quillory_on_path dir out)
  set(found FALSE)
  cmake_path(NORMAL_PATH dir)
  string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
  string(REPLACE ":" ";" entries "$ENV{PATH}")
  foreach(entry IN LISTS entries)
    if(IS_ABSOLUTE "${entry}")
      cmake_path(NORMAL_PATH entry)
      string(REGEX REPLACE "(.)/$" "\\1" entry "${entry}")
      if(entry STREQUAL dir)
        set(found TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# by_name: the launcher's folder is on the players' PATH whatever the installing shell's is
# (a distribution package's games folder).
function(quillory_install_desktop_entry template staging exe launcher_dir by_name)
  if(NOT by_name)
    quillory_on_path("${CMAKE_INSTALL_PREFIX}/${launcher_dir}" by_name)
  endif()
  if(by_name)
    set(QUILLORY_DESKTOP_EXEC quillory)
  else()
    quillory_desktop_exec("${CMAKE_INSTALL_PREFIX}/${exe}" QUILLORY_DESKTOP_EXEC)
  endif()
  configure_file("${template}" "${staging}" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${staging}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# After everything is in place: the record for uninstalling, in the game's own folder so
# that it outlives the build folder and each prefix keeps its own.
function(quillory_install_end)
  get_property(app_dir GLOBAL PROPERTY QUILLORY_APP_DIR)
  get_property(files GLOBAL PROPERTY QUILLORY_OLD_FILES)
  get_property(dirs GLOBAL PROPERTY QUILLORY_DIRS)
  quillory_record_paths("${app_dir}" files_record dirs_record)
  list(APPEND files ${CMAKE_INSTALL_MANIFEST_FILES} "${files_record}" "${dirs_record}")
  list(REMOVE_DUPLICATES files)

  string(REPLACE ";" "\n" content "${files}")
  file(WRITE "$ENV{DESTDIR}${files_record}" "${content}\n")
  string(REPLACE ";" "\n" content "${dirs}")
  if(content)
    set(content "${content}\n")
  endif()
  file(WRITE "$ENV{DESTDIR}${dirs_record}" "${content}")
  message(STATUS "Recorded for uninstalling: $ENV{DESTDIR}${files_record}")

  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${files_record}" "${dirs_record}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
