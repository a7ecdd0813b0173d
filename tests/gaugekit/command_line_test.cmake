# command_line_test.cmake - gaugekit as a panel builder runs it: what it prints, where, and its exit
# code, for good and refused kits, kit names, other files than kits, and its other commands. Runs
# the program given as GAUGEKIT (a list: the program, or wine-run and gaugekit.exe) in a folder of
# its own below WORK_DIR; NATIVE says whether the system has named pipes to give it as a kit.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" GAUGEKIT "${GAUGEKIT}")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures 0)

# run(<case> ARGS <arguments...>): runs gaugekit in WORK_DIR/<case>, which holds the files given
# before as <case>_FILES (name;content pairs); sets code, out and err.
function(run case)
    cmake_parse_arguments(R "" "" "ARGS" ${ARGN})
    execute_process(COMMAND ${GAUGEKIT} ${R_ARGS} WORKING_DIRECTORY ${WORK_DIR}/${case}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    set(code "${code}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail case what)
    message(SEND_ERROR "${case}: ${what}")
endfunction()

# expect(<case> CODE <n> [OUT <exact>] [ERR <exact>] [ERR_HAS <part>...] [OUT_HAS <part>...]
#        [MADE <files>...] [NOTHING_WRITTEN]) after run().
function(expect case)
    cmake_parse_arguments(E "NOTHING_WRITTEN" "CODE;OUT;ERR" "ERR_HAS;OUT_HAS;MADE" ${ARGN})
    if(NOT code STREQUAL E_CODE)
        fail(${case} "exit code ${code}, not ${E_CODE}; it said\n${out}${err}")
    endif()
    if(DEFINED E_OUT AND NOT out STREQUAL E_OUT)
        fail(${case} "printed\n[${out}]\nnot\n[${E_OUT}]")
    endif()
    if(DEFINED E_ERR AND NOT err STREQUAL E_ERR)
        fail(${case} "said on the error stream\n[${err}]\nnot\n[${E_ERR}]")
    endif()
    foreach(part ${E_ERR_HAS})
        string(FIND "${err}" "${part}" at)
        if(at EQUAL -1)
            fail(${case} "said on the error stream\n[${err}]\nwithout [${part}]")
        endif()
    endforeach()
    foreach(part ${E_OUT_HAS})
        string(FIND "${out}" "${part}" at)
        if(at EQUAL -1)
            fail(${case} "printed\n[${out}]\nwithout [${part}]")
        endif()
    endforeach()
    foreach(file ${E_MADE})
        if(NOT EXISTS ${WORK_DIR}/${case}/${file})
            fail(${case} "made no ${file}")
        endif()
    endforeach()
    if(E_NOTHING_WRITTEN)
        file(GLOB_RECURSE left RELATIVE ${WORK_DIR}/${case} ${WORK_DIR}/${case}/*)
        list(REMOVE_ITEM left ${case_inputs})
        if(left)
            fail(${case} "wrote [${left}]")
        endif()
    endif()
endfunction()

# kit_case(<case> <kit file> <content>): a folder for the case holding the kit file.
macro(kit_case case file content)
    file(MAKE_DIRECTORY ${WORK_DIR}/${case})
    get_filename_component(folder "${WORK_DIR}/${case}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(WRITE "${WORK_DIR}/${case}/${file}" "${content}")
    set(case_inputs "${file}")
endmacro()

# Asked for help, it says how it is used on the standard output; given nothing or a wrong
# command, it says so and how it is used on the error stream, and is refused.
file(MAKE_DIRECTORY ${WORK_DIR}/usage)
set(case_inputs "")
run(usage ARGS --help)
expect(usage CODE 0 ERR "" OUT_HAS "usage: gaugekit NAME.kit [--out DIR]" "gaugekit --art lamp [COLOUR] DIR"
       "gaugekit --version")
# Asked for its version, it says the project's (the file VERSION), and nothing else.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../../VERSION version LIMIT_COUNT 1)
run(usage ARGS --version)
expect(usage CODE 0 ERR "" OUT "gaugekit ${version}\n" NOTHING_WRITTEN)
run(usage)
expect(usage CODE 2 OUT "" ERR_HAS "gaugekit: name a kit file" "usage: gaugekit NAME.kit" NOTHING_WRITTEN)
foreach(arguments "--fast;a.kit" "--out;x;a.kit;b.kit" "a.kit;--out" "--art;switch" "--art;lamp;red;x;y")
    run(usage ARGS ${arguments})
    expect(usage CODE 2 OUT "" ERR_HAS "usage: gaugekit" NOTHING_WRITTEN)
endforeach()

# A good kit: its notes, then what was written where.
kit_case(good good.kit "lamp A SWT00001\n")
run(good ARGS good.kit)
expect(good CODE 0 ERR ""
       OUT "good.kit:1: note: lamp A follows SWT00001, which no switch of this kit publishes\nkit good: 1 modules, panel.cfg, window.cfg, good.bmp, good.panel and good.zip in good\n"
       MADE good/A.gau good/panel.cfg good/good.panel good/good.zip)
# --out names the folder the files go into, made with the folders above it.
run(good ARGS --out "other place/deeper" good.kit)
expect(good CODE 0 ERR "" OUT_HAS "kit good: 1 modules, panel.cfg, window.cfg, good.bmp, good.panel and good.zip in other place/deeper\n"
       MADE "other place/deeper/A.gau" "other place/deeper/good.zip")

# Several kit files at once, as Explorer hands on the files dropped together: each is made into its
# own folder, a refused one writes nothing, and the exit code is the worst of theirs.
kit_case(several one.kit "switch A SWT00001\n")
file(WRITE ${WORK_DIR}/several/two.kit "lamp B SWT00001\n")
file(WRITE ${WORK_DIR}/several/three.kit "lamp b SWT00001\n")
set(case_inputs one.kit two.kit three.kit)
foreach(kit one two)
    list(APPEND case_inputs ${kit}/panel.cfg ${kit}/window.cfg ${kit}/${kit}.bmp ${kit}/${kit}.panel ${kit}/${kit}.zip
                            ${kit}/gaugekit.files)
endforeach()
list(APPEND case_inputs one/A.gau two/B.gau)
run(several ARGS one.kit three.kit two.kit)
expect(several CODE 2 MADE one/A.gau two/B.gau NOTHING_WRITTEN
       OUT "kit one: 1 modules, panel.cfg, window.cfg, one.bmp, one.panel and one.zip in one\ntwo.kit:1: note: lamp B follows SWT00001, which no switch of this kit publishes\nkit two: 1 modules, panel.cfg, window.cfg, two.bmp, two.panel and two.zip in two\n"
       ERR "three.kit:1: bad name \"b\": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter\n")

# Every line's fault, each with its file and line; nothing written.
kit_case(bad bad.kit "switch A SWT00001\nswitch A SWT00002\nlamp b SWT1\n")
run(bad ARGS bad.kit)
expect(bad CODE 2 OUT ""
       ERR "bad.kit:3: bad name \"b\": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter\nbad.kit:2: two modules named A: the first is on line 1\n"
       NOTHING_WRITTEN)

# The kit file's name is the kit's: refused when it cannot name a folder and a zip on Windows.
foreach(row "panel.txt|panel.txt: a kit file is named NAME.kit, not \"panel.txt\""
            "trail..kit|bad kit name \"trail.\"" "CON.kit|bad kit name \"CON\"" "nul.kit|bad kit name \"nul\""
            "Com1.kit|bad kit name \"Com1\"" "aux.panel.kit|bad kit name \"aux.panel\"")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 file)
    list(GET row 1 message)
    string(MAKE_C_IDENTIFIER "name_${file}" case)
    kit_case(${case} ${file} "switch A SWT00001\n")
    run(${case} ARGS ${file})
    expect(${case} CODE 2 OUT "" ERR_HAS "${message}" NOTHING_WRITTEN)
endforeach()

# Any other kit name works, in any folder: a name the build once took for two targets of one
# name, names with spaces and signs, and folders with spaces.
foreach(name example_BATTERY "my panel" -x "a+b (2)")
    string(MAKE_C_IDENTIFIER "any_${name}" case)
    kit_case(${case} "my kits/${name}.kit" "switch BATTERY SWT00001\n")
    run(${case} ARGS "my kits/${name}.kit")
    expect(${case} CODE 0 ERR "" MADE "my kits/${name}/BATTERY.gau" "my kits/${name}/${name}.zip")
endforeach()

# The names of the delivered modules are refused, with the reason: a kit's module of that name
# would replace the delivered one in the gauges folder.
foreach(name TAVR_TOGGLE TAVR_BULB)
    kit_case(delivered_${name} kit.kit "switch ${name} SWT00001\n")
    run(delivered_${name} ARGS kit.kit)
    expect(delivered_${name} CODE 2 OUT "" ERR_HAS "kit.kit:1: " "${name}" NOTHING_WRITTEN)
endforeach()

# A folder given as the kit file is refused; so is a named pipe, at once: reading one would wait
# for a writer for ever.
kit_case(folder "folder.kit/x" "")
set(case_inputs "folder.kit;folder.kit/x")
run(folder ARGS folder.kit)
expect(folder CODE 2 OUT "" ERR_HAS "folder.kit" NOTHING_WRITTEN)
if(NATIVE)
    file(MAKE_DIRECTORY ${WORK_DIR}/fifo)
    execute_process(COMMAND mkfifo ${WORK_DIR}/fifo/pipe.kit COMMAND_ERROR_IS_FATAL ANY)
    set(case_inputs pipe.kit)
    string(TIMESTAMP started "%s")
    run(fifo ARGS pipe.kit)
    string(TIMESTAMP ended "%s")
    expect(fifo CODE 2 OUT "" ERR_HAS "pipe.kit" NOTHING_WRITTEN)
    math(EXPR took "${ended} - ${started}")
    if(took GREATER 10)
        fail(fifo "took ${took} s")
    endif()
endif()

# The folder of the kit cannot be written: a file stands in its place.
kit_case(blocked blocked.kit "switch A SWT00001\n")
file(WRITE ${WORK_DIR}/blocked/blocked "a file, not a folder")
set(case_inputs blocked.kit blocked)
run(blocked ARGS blocked.kit)
expect(blocked CODE 1 OUT "" ERR_HAS "blocked" NOTHING_WRITTEN)

# The generated art: a switch's pictures and click, a lamp's pictures in its colour.
file(MAKE_DIRECTORY ${WORK_DIR}/art)
set(case_inputs "")
run(art ARGS --art switch "switch art")
expect(art CODE 0 ERR ""
       MADE "switch art/background.bmp" "switch art/lever_down.bmp" "switch art/lever_up.bmp" "switch art/klick.wav")
run(art ARGS --art lamp green lamp)
expect(art CODE 0 ERR "" MADE lamp/background.bmp lamp/unlit.bmp lamp/lit.bmp)
# Asked again for a folder that holds the files, it writes none of them: they may be edited ones.
file(WRITE ${WORK_DIR}/art/lamp/lit.bmp "an edited picture")
run(art ARGS --art lamp red lamp)
expect(art CODE 2 OUT "" ERR_HAS "lamp: holds background.bmp, unlit.bmp, lit.bmp already"
       "gaugekit --art writes into a folder without them, so that no edited picture is lost\n")
file(READ ${WORK_DIR}/art/lamp/lit.bmp kept)
if(NOT kept STREQUAL "an edited picture")
    fail(art "an edited picture was written over")
endif()
if(EXISTS ${WORK_DIR}/art/lamp/klick.wav)
    fail(art "a lamp's art holds a click")
endif()
file(REMOVE_RECURSE ${WORK_DIR}/art)
file(MAKE_DIRECTORY ${WORK_DIR}/art)
foreach(arguments "--art;lamp;purple;x" "--art;switch;green;x" "--art;bulb;x")
    run(art ARGS ${arguments})
    expect(art CODE 2 OUT "" NOTHING_WRITTEN)
endforeach()
run(art ARGS --art lamp purple x)
expect(art CODE 2 ERR_HAS "unknown colour \"purple\"")

file(REMOVE_RECURSE ${WORK_DIR})
