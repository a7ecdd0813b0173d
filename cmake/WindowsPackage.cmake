# dist/gaugekit-windows.zip: all a panel builder on Windows needs, in one folder gaugekit/:
# gaugekit.exe, panelbench.exe, the example kit and the short guide. Entries in a fixed order with a
# fixed time, so that two builds give the same bytes.
set(GAUGE_WINDOWS_GUIDE ${CMAKE_SOURCE_DIR}/kits/WINDOWS-README.txt)
set(GAUGE_WINDOWS_ZIP ${GAUGE_DIST_DIR}/gaugekit-windows.zip)

function(add_windows_package)
    set(stage ${CMAKE_BINARY_DIR}/windows-package)
    set(inputs ${GAUGEKIT_WINDOWS} ${GAUGE_PANELBENCH} ${CMAKE_SOURCE_DIR}/kits/example.kit ${GAUGE_WINDOWS_GUIDE})
    set(entries gaugekit/gaugekit.exe gaugekit/panelbench.exe gaugekit/example.kit gaugekit/README.txt)
    set(copies "")
    foreach(input entry IN ZIP_LISTS inputs entries)
        list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${input} ${stage}/${entry})
    endforeach()
    add_custom_command(OUTPUT ${GAUGE_WINDOWS_ZIP}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/gaugekit
        ${copies}
        COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
                ${CMAKE_COMMAND} -E tar cf ${GAUGE_WINDOWS_ZIP} --format=zip --mtime=2000-01-01T00:00:00Z ${entries}
        DEPENDS ${inputs}
        COMMENT "Packing dist/gaugekit-windows.zip"
        VERBATIM)
    add_custom_target(windows_package ALL DEPENDS ${GAUGE_WINDOWS_ZIP})
    add_dependencies(windows_package panelbench gaugekit_windows)
endfunction()
