# command_line_test.cmake - gaugekit as a panel builder runs it: what it prints, where, and its exit
# code, for good and refused kits, kit names, other files than kits, kits as Notepad saves them
# (CORPUS holds two), and its other commands; every line it prints within the 79 columns a console of
# 80 shows whole. Runs the program given as GAUGEKIT (a list: the program, or wine-run and
# gaugekit.exe) in a folder of its own below WORK_DIR; NATIVE says whether the system has named
# pipes to give it as a kit.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" GAUGEKIT "${GAUGEKIT}")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures 0)

# run(<case> [MERGED] ARGS <arguments...>): runs gaugekit in WORK_DIR/<case>; sets code, out and
# err, or with MERGED both streams in out, in the order they were written.
function(run case)
    cmake_parse_arguments(R "MERGED" "" "ARGS" ${ARGN})
    if(R_MERGED)
        execute_process(COMMAND ${GAUGEKIT} ${R_ARGS} WORKING_DIRECTORY ${WORK_DIR}/${case}
                        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
        set(err "")
    else()
        execute_process(COMMAND ${GAUGEKIT} ${R_ARGS} WORKING_DIRECTORY ${WORK_DIR}/${case}
                        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    endif()
    set(code "${code}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail case what)
    message(SEND_ERROR "${case}: ${what}")
endfunction()

# expect(<case> CODE <n> [OUT <exact>] [ERR <exact>] [ERR_HAS <part>...] [OUT_HAS <part>...]
#        [MADE <files>...] [NOTHING_WRITTEN]) after run(). A part is looked for in the messages
# whole, as they were before gaugekit broke them for the console.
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
    # Within 79 columns (every message here is ASCII, or counted as its bytes), unless one word is
    # longer than that.
    string(REPLACE "\n" ";" lines "${out}\n${err}")
    foreach(line IN LISTS lines)
        string(LENGTH "${line}" columns)
        string(STRIP "${line}" word)
        if(columns GREATER 79 AND word MATCHES " ")
            fail(${case} "printed a line of ${columns} columns: [${line}]")
        endif()
    endforeach()
    string(REPLACE "\n  " " " whole_out "${out}")
    string(REPLACE "\n  " " " whole_err "${err}")
    foreach(part ${E_ERR_HAS})
        string(FIND "${whole_err}" "${part}" at)
        if(at EQUAL -1)
            fail(${case} "said on the error stream\n[${err}]\nwithout [${part}]")
        endif()
    endforeach()
    foreach(part ${E_OUT_HAS})
        string(FIND "${whole_out}" "${part}" at)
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

# A good kit: its notes, then what was written where, each broken between words to fit the console.
kit_case(good good.kit "lamp A SWT00001\n")
run(good ARGS good.kit)
expect(good CODE 0 ERR ""
       OUT "good.kit:1: note: lamp A follows SWT00001, which no switch of this kit\n  publishes\nkit good: 1 module, panel.cfg, window.cfg, good.bmp, good.panel and good.zip in\n  good\n"
       MADE good/A.gau good/panel.cfg good/good.panel good/good.zip)
# --out names the folder the files go into, made with the folders above it.
run(good ARGS --out "other place/deeper" good.kit)
expect(good CODE 0 ERR "" OUT_HAS "kit good: 1 module, panel.cfg, window.cfg, good.bmp, good.panel and good.zip in other place/deeper\n"
       MADE "other place/deeper/A.gau" "other place/deeper/good.zip")

# Notes and faults in the order of the kit's lines, on whichever stream each goes to.
kit_case(order order.kit "lamp X SWT00042\nselector S SWT00002 OFF,WWWWWWWWWWWW\nlamp Y when SWT00043\n")
run(order MERGED ARGS order.kit)
expect(order CODE 2 NOTHING_WRITTEN
       OUT "order.kit:1: note: lamp X follows SWT00042, which no switch of this kit\n  publishes\norder.kit:2: label \"WWWWWWWWWWWW\" does not fit: it needs 84 x 6 pixels, the\n  space there is 38 x 6\norder.kit:3: note: lamp Y lights on SWT00043, which no control of this kit\n  publishes\n")

# ".kit" in either case, as Explorer hands on a file Windows spells PATHS.KIT.
kit_case(upper PATHS.KIT "switch A SWT00001\n")
run(upper ARGS PATHS.KIT)
expect(upper CODE 0 ERR "" OUT_HAS "kit PATHS: 1 module" MADE PATHS/A.gau PATHS/PATHS.zip)

# Kits as Notepad saves them, "Unicode" (UTF-16 with its byte-order mark) and "ANSI" (Windows-1252
# here), with letters of any script in the placards and legends: made, and the window's title
# written in the code page the host reads panel.cfg in (\xC9 for the E with its accent).
foreach(form unicode ansi)
    file(MAKE_DIRECTORY ${WORK_DIR}/${form})
    file(COPY ${CORPUS}/notepad-${form}.kit DESTINATION ${WORK_DIR}/${form})
    set(case_inputs notepad-${form}.kit)
    run(${form} ARGS notepad-${form}.kit)
    expect(${form} CODE 0 ERR "" OUT_HAS "kit notepad-${form}: 3 modules" MADE notepad-${form}/LOW.gau)
    set(window "")
    if(EXISTS ${WORK_DIR}/${form}/notepad-${form}/window.cfg)
        file(READ ${WORK_DIR}/${form}/notepad-${form}/window.cfg window HEX)
    endif()
    string(FIND "${window}" "77696e646f7730303dc96c6563747269717565" at)  # window00=\xC9lectrique
    if(at EQUAL -1)
        fail(${form} "window.cfg holds no title \\xC9lectrique: ${window}")
    endif()
endforeach()
# A title the host cannot read in Windows-1252, the code page off Windows, refused with its line.
if(NATIVE)
    kit_case(greek greek.kit "window \"Ηλ\"\nswitch A SWT00001\n")
    run(greek ARGS greek.kit)
    expect(greek CODE 2 OUT "" NOTHING_WRITTEN
           ERR_HAS "greek.kit:1: the title \"Ηλ\" holds Η (U+0397), which the host cannot read: it reads panel.cfg in the ANSI code page (1252 here)")
endif()

# An art folder as Windows writes it (a backslash) and one with a space (quoted), as the kits'
# manual shows them: taken on every system.
file(MAKE_DIRECTORY ${WORK_DIR}/art_folders)
set(case_inputs "")
run(art_folders ARGS --art switch my-art/battery)
run(art_folders ARGS --art lamp green "my art/battery on")
file(WRITE ${WORK_DIR}/art_folders/art.kit
     "switch BATTERY SWT00010 art=my-art\\battery\nlamp BATTERY_ON follows BATTERY green art=\"my art\\battery on\"\n")
run(art_folders ARGS art.kit)
expect(art_folders CODE 0 ERR "" OUT_HAS "kit art: 2 modules" MADE art/BATTERY.gau art/BATTERY_ON.gau)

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
       OUT "kit one: 1 module, panel.cfg, window.cfg, one.bmp, one.panel and one.zip in one\ntwo.kit:1: note: lamp B follows SWT00001, which no switch of this kit publishes\nkit two: 1 module, panel.cfg, window.cfg, two.bmp, two.panel and two.zip in two\n"
       ERR "three.kit:1: bad name \"b\": a name is 1 to 32 of A-Z, 0-9 and _, starting with a\n  letter\n")

# Every fault of every line, each with its file and line, in the order of the lines; nothing written.
kit_case(bad bad.kit "switch A SWT00001\nswitch A SWT00002\nlamp b SWT1\n")
run(bad ARGS bad.kit)
expect(bad CODE 2 OUT ""
       ERR "bad.kit:2: two modules named A: the first is on line 1\nbad.kit:3: bad name \"b\": a name is 1 to 32 of A-Z, 0-9 and _, starting with a\n  letter\nbad.kit:3: bad state name \"SWT1\": a state name is SWT and five digits\n"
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
run(art ARGS --art lamp amber amber)
expect(art CODE 0 ERR "" OUT "art of an amber lamp: background.bmp, unlit.bmp, lit.bmp in amber\n")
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
