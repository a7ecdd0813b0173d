# dist/gaugekit-VERSION-windows.zip: all a panel builder on Windows needs, in one folder gaugekit/:
# gaugekit.exe, panelbench.exe, the example kits and the short guide, the zip named with the
# project's version (cmake/ProjectVersion.cmake) that both programs carry. Packed by gaugekit's own
# zip writer (zip_files, built for this machine: gaugekit/CMakeLists.txt): stored entries in a fixed
# order with one fixed time and set of permissions, so that two builds, by anyone anywhere, give the
# same bytes; every entry's name ASCII, which Explorer reads alike on every Windows.
set(GAUGE_WINDOWS_ZIP ${GAUGE_DIST_DIR}/gaugekit-${GAUGE_VERSION}-windows.zip)
# Notepad before Windows 10 shows a file whose lines end in LF alone as one line: the guide and the
# example kits in the zip end their lines in CR LF, as a file written on Windows does.
set(GAUGE_WINDOWS_TEXT_DIR ${CMAKE_BINARY_DIR}/windows-text)
foreach(text kits/example.kit kits/cockpit.kit kits/WINDOWS-README.txt)
    get_filename_component(name ${text} NAME)
    file(READ ${CMAKE_SOURCE_DIR}/${text} content)
    file(GENERATE OUTPUT ${GAUGE_WINDOWS_TEXT_DIR}/${name} CONTENT "${content}" NEWLINE_STYLE CRLF)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${text})
endforeach()
# Each entry of the zip and the file it is: ENTRY=FILE, in the zip's order.
set(GAUGE_WINDOWS_ZIP_ENTRIES
    gaugekit/gaugekit.exe=${GAUGEKIT_WINDOWS} gaugekit/panelbench.exe=${GAUGE_PANELBENCH}
    gaugekit/example.kit=${GAUGE_WINDOWS_TEXT_DIR}/example.kit gaugekit/cockpit.kit=${GAUGE_WINDOWS_TEXT_DIR}/cockpit.kit
    gaugekit/README.txt=${GAUGE_WINDOWS_TEXT_DIR}/WINDOWS-README.txt)

function(add_windows_package)
    set(zip_files ${GAUGE_TOOLS_BUILD_DIR}/zip_files)  # gaugekit/CMakeLists.txt
    set(inputs "")
    foreach(pair ${GAUGE_WINDOWS_ZIP_ENTRIES})
        string(REGEX REPLACE "^[^=]+=" "" file ${pair})
        list(APPEND inputs ${file})
    endforeach()
    add_custom_command(OUTPUT ${GAUGE_WINDOWS_ZIP}
        COMMAND ${zip_files} ${GAUGE_WINDOWS_ZIP} ${GAUGE_WINDOWS_ZIP_ENTRIES}
        DEPENDS ${inputs} ${zip_files}
        COMMENT "Packing dist/gaugekit-${GAUGE_VERSION}-windows.zip"
        VERBATIM)
    add_custom_target(windows_package ALL DEPENDS ${GAUGE_WINDOWS_ZIP})
    add_dependencies(windows_package panelbench gaugekit_windows zip_files)
endfunction()
