# dist/gaugekit-windows.zip: all a panel builder on Windows needs, in one folder gaugekit/:
# gaugekit.exe, panelbench.exe, the example kits and the short guide. Packed by gaugekit's own zip
# writer (zip_files, built for this machine: gaugekit/CMakeLists.txt): stored entries in a fixed
# order with one fixed time and set of permissions, so that two builds, by anyone anywhere, give the
# same bytes.
set(GAUGE_WINDOWS_GUIDE ${CMAKE_SOURCE_DIR}/kits/WINDOWS-README.txt)
set(GAUGE_WINDOWS_ZIP ${GAUGE_DIST_DIR}/gaugekit-windows.zip)
# Notepad before Windows 10 shows a file whose lines end in LF alone as one line: the zip's example
# kits end their lines in CR LF, as a kit written on Windows does.
set(GAUGE_WINDOWS_EXAMPLE ${CMAKE_BINARY_DIR}/windows-example/example.kit)
set(GAUGE_WINDOWS_COCKPIT ${CMAKE_BINARY_DIR}/windows-example/cockpit.kit)
foreach(kit example cockpit)
    file(READ ${CMAKE_SOURCE_DIR}/kits/${kit}.kit kit_text)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows-example/${kit}.kit CONTENT "${kit_text}" NEWLINE_STYLE CRLF)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kits/${kit}.kit)
endforeach()

function(add_windows_package)
    set(zip_files ${GAUGE_TOOLS_BUILD_DIR}/zip_files)  # gaugekit/CMakeLists.txt
    set(inputs ${GAUGEKIT_WINDOWS} ${GAUGE_PANELBENCH} ${GAUGE_WINDOWS_EXAMPLE} ${GAUGE_WINDOWS_COCKPIT}
               ${GAUGE_WINDOWS_GUIDE})
    set(entries gaugekit/gaugekit.exe gaugekit/panelbench.exe gaugekit/example.kit gaugekit/cockpit.kit
                gaugekit/README.txt)
    set(pairs "")
    foreach(input entry IN ZIP_LISTS inputs entries)
        list(APPEND pairs ${entry}=${input})
    endforeach()
    add_custom_command(OUTPUT ${GAUGE_WINDOWS_ZIP}
        COMMAND ${zip_files} ${GAUGE_WINDOWS_ZIP} ${pairs}
        DEPENDS ${inputs} ${zip_files}
        COMMENT "Packing dist/gaugekit-windows.zip"
        VERBATIM)
    add_custom_target(windows_package ALL DEPENDS ${GAUGE_WINDOWS_ZIP})
    add_dependencies(windows_package panelbench gaugekit_windows zip_files)
endfunction()
