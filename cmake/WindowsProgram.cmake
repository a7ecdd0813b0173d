# The project's own Windows programs and libraries beside the modules (the stand-in host, tests,
# the bench, tools): warnings are errors, and programs link statically, so that no MinGW runtime
# DLL has to travel with them or be found under Wine.
set(PROGRAM_WARNINGS -Wall -Wextra -Werror)

# add_windows_library(NAME sources...): a static library of the project's.
function(add_windows_library name)
    add_library(${name} STATIC ${ARGN})
    target_compile_options(${name} PRIVATE ${PROGRAM_WARNINGS})
endfunction()

# add_windows_program(NAME sources...): a console program of the project's.
function(add_windows_program name)
    add_executable(${name} ${ARGN})
    target_compile_options(${name} PRIVATE ${PROGRAM_WARNINGS})
    target_link_options(${name} PRIVATE -static)
endfunction()
