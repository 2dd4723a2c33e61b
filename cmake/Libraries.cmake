# The libraries of src/: one per folder (see src/CMakeLists.txt and src/layers.txt).

# quillory_area_library(<name> <deps...>): one static library per source folder, made of
# every source file in it.
function(quillory_area_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  quillory_library_from(${name} "${sources}" ${ARGN})
endfunction()

# quillory_library_from(<name> <sources> <deps...>): an area that has no sources yet is an
# interface library, so that targets can name it before its first file lands.
function(quillory_library_from name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    quillory_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
