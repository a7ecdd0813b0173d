# remove_unrecorded_kit.cmake -DFOLDER=<dir>: the build's own kit folder in the distribution folder,
# made by a build from before gaugekit kept a record of what it writes (gaugekit.files), is removed,
# so that gaugekit, which writes over nothing it has no record of, can make it anew. A folder with
# a record, or none, is left to gaugekit.
if(IS_DIRECTORY "${FOLDER}" AND NOT EXISTS "${FOLDER}/gaugekit.files")
    file(REMOVE_RECURSE "${FOLDER}")
endif()
