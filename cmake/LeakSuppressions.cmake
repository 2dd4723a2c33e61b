# Sanitizer builds carry the leak suppressions of tests/lsan.supp inside each program, so
# that the game and the test programs report only the project's own leaks however they are
# started: by make, by ctest, by hand or under a debugger.
set(QUILLORY_LSAN_SUPPRESSIONS_FILE ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
set(QUILLORY_LSAN_SUPPRESSIONS_SOURCE ${CMAKE_BINARY_DIR}/generated/LeakSuppressions.cpp)

if(QUILLORY_SANITIZE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUILLORY_LSAN_SUPPRESSIONS_FILE})
  file(READ ${QUILLORY_LSAN_SUPPRESSIONS_FILE} QUILLORY_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp.in ${QUILLORY_LSAN_SUPPRESSIONS_SOURCE} @ONLY)
endif()

# quillory_leak_suppressions(<executable>): builds the suppressions into a program of a
# sanitizer build; does nothing otherwise.
function(quillory_leak_suppressions target)
  if(QUILLORY_SANITIZE)
    target_sources(${target} PRIVATE ${QUILLORY_LSAN_SUPPRESSIONS_SOURCE})
  endif()
endfunction()
