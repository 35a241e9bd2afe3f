# The six programs built as WebAssembly (with the Emscripten toolchain), each in a page of its
# own, into one folder that works opened from disk as well as served by a static web server:
# site/ in the build folder, and the same folder as a zip to copy to a lab's computers.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# The programs use exceptions, and their waits for a key become asynchronous calls (Asyncify).
# Asyncify instruments every function that may reach a wait, which with exceptions is nearly every
# function with a try or a cleanup: about a third of each page. The library's strings and
# containers never wait for a key; leaving them out saves about 7% of a page. (Ignoring indirect
# calls would not do: keys are read through virtual calls and std::function.)
add_compile_options(-fexceptions)
add_link_options(
  -fexceptions
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=16384
  "-sASYNCIFY_REMOVE=[\"std::__2::basic_string*\",\"std::__2::vector*\",\"std::__2::__tree*\",\"std::__2::to_string*\"]"
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sSINGLE_FILE=1  # the WebAssembly inside the script: nothing is fetched, so file:// works
  -sINITIAL_MEMORY=4194304
  -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=1048576
)

foreach(dir ${program_dirs})
  add_subdirectory(${dir})
endforeach()

set(site ${CMAKE_BINARY_DIR}/site)
# name|how it ends: "zero" for the variant number 0, "esc" for Esc. The index lists them in this
# order; their topics and instructions are in page_texts.js.
set(pages expdata|zero extremum|zero odesolve|zero linsys|zero rootfind|zero newtonsys|esc)
set(site_files)
set(INDEX_ITEMS "")
foreach(entry ${pages})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 PROGRAM)
  list(GET fields 1 ENDS_WITH)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/page.html ${site}/${PROGRAM}.html @ONLY)
  string(APPEND INDEX_ITEMS
    "    <section data-program=\"${PROGRAM}\" data-ends-with=\"${ENDS_WITH}\">\n"
    "      <h2><a href=\"${PROGRAM}.html\">${PROGRAM}</a>: <span class=\"topic\"></span></h2>\n"
    "      <p class=\"type\"></p>\n"
    "    </section>\n")
  add_custom_command(
    OUTPUT ${site}/${PROGRAM}.js
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${PROGRAM}> ${site}/
    DEPENDS ${PROGRAM}
    VERBATIM)
  list(APPEND site_files ${site}/${PROGRAM}.html ${site}/${PROGRAM}.js)
endforeach()

# The pages' texts in every language of the catalogues in po/: the texts web/*.js marks, each
# catalogue merged with them, then one script of them all.
find_program(MSGMERGE_PROGRAM msgmerge REQUIRED)
find_program(NODE_PROGRAM node REQUIRED)
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.js)
file(GLOB catalogue_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(pages_template ${CMAKE_BINARY_DIR}/catalogues/pages.pot)
add_custom_command(OUTPUT ${pages_template}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/catalogues
  COMMAND ${PROJECT_SOURCE_DIR}/po/extract-texts ${pages_template} pages
  DEPENDS ${page_sources} ${PROJECT_SOURCE_DIR}/po/extract-texts VERBATIM)
set(page_catalogues)
foreach(source ${catalogue_sources})
  get_filename_component(language ${source} NAME_WE)
  set(merged ${CMAKE_BINARY_DIR}/catalogues/${language}.po)
  add_custom_command(OUTPUT ${merged}
    COMMAND ${MSGMERGE_PROGRAM} --quiet --no-fuzzy-matching --no-wrap -o ${merged} ${source} ${pages_template}
    DEPENDS ${source} ${pages_template} VERBATIM)
  list(APPEND page_catalogues ${merged})
endforeach()
add_custom_command(OUTPUT ${site}/page_catalogues.js
  COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/page_catalogues.mjs ${site}/page_catalogues.js ${page_catalogues}
  DEPENDS ${page_catalogues} ${CMAKE_CURRENT_LIST_DIR}/page_catalogues.mjs VERBATIM)
list(APPEND site_files ${site}/page_catalogues.js)
set(page_scripts page_texts.js screen_fit.js keypad.js terminal.js offline.js index.js terminal.css)
foreach(file ${page_scripts})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${site}/${file} COPYONLY)
  list(APPEND site_files ${site}/${file})
endforeach()
if(SELFCHECK)
  include(${CMAKE_CURRENT_LIST_DIR}/selfcheck/self_check.cmake)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${site}/index.html @ONLY)
list(APPEND site_files ${site}/index.html)

# The service worker names every file of the site and a digest of them all; the zip holds the
# site in a folder named for the version.
# The public build's zip says so in its name, as a copy for a course's public page; so does a
# build with the self-check page, which belongs on no site where tables are graded.
set(site_name zuziru-tasks-web)
if(NOT CHECK_MODE)
  string(APPEND site_name -public)
endif()
if(SELFCHECK)
  string(APPEND site_name -selfcheck)
endif()
string(APPEND site_name -${PROJECT_VERSION})
set(site_zip ${CMAKE_BINARY_DIR}/${site_name}.zip)
add_custom_command(
  OUTPUT ${site}/site_worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/site_worker.js
          "-DFILES=${site_files}" -P ${CMAKE_CURRENT_LIST_DIR}/site_worker.cmake
  DEPENDS ${site_files} ${CMAKE_CURRENT_LIST_DIR}/site_worker.js ${CMAKE_CURRENT_LIST_DIR}/site_worker.cmake
  VERBATIM)
add_custom_command(
  OUTPUT ${site_zip}
  COMMAND ${CMAKE_COMMAND} -DZIP=${site_zip} -DFOLDER=${site_name}
          "-DFILES=${site_files};${site}/site_worker.js" -P ${CMAKE_CURRENT_LIST_DIR}/site_zip.cmake
  DEPENDS ${site_files} ${site}/site_worker.js ${CMAKE_CURRENT_LIST_DIR}/site_zip.cmake
  VERBATIM)
add_custom_target(pages ALL DEPENDS ${site_files} ${site}/site_worker.js ${site_zip})
