# art_recipe_test.cmake - the way the kit manual tells a panel builder to save a picture passes
# gaugekit's art check: the generated art, turned into PNG files as a paint program would keep
# them, written back with the manual's ImageMagick command, is taken by art=; and a true-colour
# bitmap is refused with the reason the manual quotes. GAUGEKIT is the program, CONVERT
# ImageMagick's convert, WORK_DIR a folder of the test's own.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE code OUTPUT_VARIABLE out
                    ERROR_VARIABLE err TIMEOUT 60)
    # gaugekit breaks a long message for the console, its further lines indented by two: whole again.
    string(REPLACE "\n  " " " said "${out}${err}")
    set(code "${code}" PARENT_SCOPE)
    set(said "${said}" PARENT_SCOPE)
endfunction()

foreach(kind "switch" "lamp;amber")
    list(GET kind 0 name)
    run(${GAUGEKIT} --art ${kind} ${name})
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "gaugekit --art ${kind}: ${code}\n${said}")
    endif()
    file(GLOB pictures RELATIVE ${WORK_DIR}/${name} ${WORK_DIR}/${name}/*.bmp)
    foreach(picture ${pictures})
        string(REGEX REPLACE "\\.bmp$" "" stem ${picture})
        run(${CONVERT} ${name}/${picture} ${name}/${stem}.png)
        run(${CONVERT} ${name}/${stem}.png -format %k info:)
        string(STRIP "${said}" colours)
        # the manual's command
        run(${CONVERT} ${name}/${stem}.png -compress None -type Palette BMP3:${WORK_DIR}/${name}-${picture})
        if(NOT code EQUAL 0)
            message(FATAL_ERROR "convert ${name}/${stem}.png: ${code}\n${said}")
        endif()
        file(REMOVE ${WORK_DIR}/${name}/${stem}.png)
        # ImageMagick writes a picture of 16 colours or fewer with fewer bits, which the art check
        # refuses, as the manual says: such a picture stays as gaugekit wrote it.
        if(colours GREATER 16)
            file(RENAME ${WORK_DIR}/${name}-${picture} ${WORK_DIR}/${name}/${picture})
            list(APPEND converted ${name}/${picture})
        else()
            list(APPEND few ${name}-${picture})
        endif()
    endforeach()
endforeach()
if(NOT converted OR NOT few)
    message(FATAL_ERROR "pictures of many colours [${converted}] and of few [${few}]: the case needs both")
endif()
file(WRITE ${WORK_DIR}/kit.kit "switch A SWT00001 art=switch\nlamp B follows A amber art=lamp\n")
run(${GAUGEKIT} kit.kit)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the art ImageMagick wrote is refused: ${code}\n${said}")
endif()

# The refusals the manual quotes: a picture of few colours through ImageMagick, and a true-colour one.
list(GET few 0 picture)
string(REGEX REPLACE "-.*" "" folder ${picture})
string(REGEX REPLACE "^[a-z]+-" "" file ${picture})
file(RENAME ${WORK_DIR}/${picture} ${WORK_DIR}/${folder}/${file})
run(${GAUGEKIT} kit.kit)
if(NOT code EQUAL 2 OR NOT said MATCHES "${folder}/${file}: (4 bits|1 bit) per pixel; a picture has 8")
    message(FATAL_ERROR "a picture of few colours: ${code}\n${said}")
endif()
file(REMOVE ${WORK_DIR}/${folder}/${file})
run(${CONVERT} switch/lever_up.bmp -type TrueColor BMP3:switch/lever_up.bmp)
run(${GAUGEKIT} kit.kit)
if(NOT code EQUAL 2 OR NOT said MATCHES "kit.kit:1: switch/lever_up.bmp: 24 bits per pixel; a picture has 8")
    message(FATAL_ERROR "a true-colour lever: ${code}\n${said}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
