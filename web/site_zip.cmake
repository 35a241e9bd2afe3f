# Packs the site into a zip that unpacks into one folder: a copy for a lab's computers (opened
# from disk) or for a course's web page.
#   cmake -DZIP=FILE -DFOLDER=NAME -DFILES="file;..." -P site_zip.cmake
get_filename_component(stage ${ZIP} DIRECTORY)
set(stage ${stage}/zip-stage)
file(REMOVE_RECURSE ${stage})
file(COPY ${FILES} DESTINATION ${stage}/${FOLDER})
file(REMOVE ${ZIP}.part)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP}.part --format=zip ${FOLDER}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
file(RENAME ${ZIP}.part ${ZIP})
file(REMOVE_RECURSE ${stage})
