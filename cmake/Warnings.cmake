# quillory_warnings(<target>): the project's warning set, applied per target so that
# third-party headers pulled in as SYSTEM stay quiet.
function(quillory_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
