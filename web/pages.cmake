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

# PUBLIC_SITE (in a build with the check mode): beside the site, the public one in public/, the
# pages a CHECK_MODE=OFF build makes. Only the task loop knows the check mode, so its file alone
# is compiled again, without it; every other object is the full pages' own, linked in the same
# order. newtonsys has no check mode: its page is the same in both.
if(PUBLIC_SITE AND CHECK_MODE)
  set(task_loop ${PROJECT_SOURCE_DIR}/frame/console/task_loop.cpp)
  add_library(frame_public STATIC $<FILTER:$<TARGET_OBJECTS:frame>,EXCLUDE,/task_loop\.cpp\.o$> ${task_loop})
  target_include_directories(frame_public PUBLIC ${PROJECT_SOURCE_DIR}/frame/console)
  target_link_libraries(frame_public PUBLIC terminal_layer frame_numeric)
  target_compile_definitions(frame_public PRIVATE CHECK_MODE_ABSENT)
  foreach(program expdata extremum odesolve linsys rootfind)
    add_library(${program}_program_public STATIC $<TARGET_OBJECTS:${program}_program>)
    target_link_libraries(${program}_program_public PUBLIC ${program}_core frame_public)
    add_executable(${program}_public ${PROJECT_SOURCE_DIR}/${program}/main.cpp)
    target_link_libraries(${program}_public PRIVATE ${program}_program_public)
    set_target_properties(${program}_public PROPERTIES OUTPUT_NAME ${program}
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/public/${program})
  endforeach()
endif()

# name|how it ends: "zero" for the variant number 0, "esc" for Esc. The index lists them in this
# order; their topics and instructions are in page_texts.js.
set(pages expdata|zero extremum|zero odesolve|zero linsys|zero rootfind|zero newtonsys|esc)

# The pages' texts in every language of the catalogues in po/: the texts web/*.js marks, each
# catalogue merged with them, then one script of them all.
find_program(MSGMERGE_PROGRAM msgmerge REQUIRED)
find_program(NODE_PROGRAM node REQUIRED)
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.js)
file(GLOB catalogue_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(catalogues ${CMAKE_BINARY_DIR}/catalogues)
set(pages_template ${catalogues}/pages.pot)
add_custom_command(OUTPUT ${pages_template}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${catalogues}
  COMMAND ${PROJECT_SOURCE_DIR}/po/extract-texts ${pages_template} pages
  DEPENDS ${page_sources} ${PROJECT_SOURCE_DIR}/po/extract-texts VERBATIM)
set(page_catalogues)
foreach(source ${catalogue_sources})
  get_filename_component(language ${source} NAME_WE)
  set(merged ${catalogues}/${language}.po)
  add_custom_command(OUTPUT ${merged}
    COMMAND ${MSGMERGE_PROGRAM} --quiet --no-fuzzy-matching --no-wrap -o ${merged} ${source} ${pages_template}
    DEPENDS ${source} ${pages_template} VERBATIM)
  list(APPEND page_catalogues ${merged})
endforeach()
add_custom_command(OUTPUT ${catalogues}/page_catalogues.js
  COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/page_catalogues.mjs ${catalogues}/page_catalogues.js ${page_catalogues}
  DEPENDS ${page_catalogues} ${CMAKE_CURRENT_LIST_DIR}/page_catalogues.mjs VERBATIM)

# The public build's zip says so in its name, as a copy for a course's public page.
set(site_name zuziru-tasks-web)
if(NOT CHECK_MODE)
  string(APPEND site_name -public)
endif()

# add_site(TARGET DIR NAME [SELF_CHECK] [PUBLIC]): the pages into DIR/site and the site as a zip,
# DIR/NAME-VERSION.zip, in a folder named for the version; SELF_CHECK adds the self-check page
# (web/selfcheck/self_check.cmake), PUBLIC takes the programs without the check mode. The sites of
# one tree share the programs' builds.
function(add_site target dir name)
  cmake_parse_arguments(S "SELF_CHECK;PUBLIC" "" "" ${ARGN})
  set(site ${dir}/site)
  set(site_files)
  set(INDEX_ITEMS "")
  foreach(entry ${pages})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 PROGRAM)
    list(GET fields 1 ENDS_WITH)
    configure_file(${PROJECT_SOURCE_DIR}/web/page.html ${site}/${PROGRAM}.html @ONLY)
    string(APPEND INDEX_ITEMS
      "    <section data-program=\"${PROGRAM}\" data-ends-with=\"${ENDS_WITH}\">\n"
      "      <h2><a href=\"${PROGRAM}.html\">${PROGRAM}</a>: <span class=\"topic\"></span></h2>\n"
      "      <p class=\"type\"></p>\n"
      "    </section>\n")
    set(program_target ${PROGRAM})
    if(S_PUBLIC AND TARGET ${PROGRAM}_public)
      set(program_target ${PROGRAM}_public)
    endif()
    add_custom_command(
      OUTPUT ${site}/${PROGRAM}.js
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program_target}> ${site}/
      DEPENDS ${program_target}
      VERBATIM)
    list(APPEND site_files ${site}/${PROGRAM}.html ${site}/${PROGRAM}.js)
  endforeach()
  add_custom_command(OUTPUT ${site}/page_catalogues.js
    COMMAND ${CMAKE_COMMAND} -E copy ${catalogues}/page_catalogues.js ${site}/
    DEPENDS ${catalogues}/page_catalogues.js VERBATIM)
  list(APPEND site_files ${site}/page_catalogues.js)
  foreach(file page_texts.js screen_fit.js keypad.js terminal.js offline.js index.js terminal.css)
    configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
    list(APPEND site_files ${site}/${file})
  endforeach()
  if(S_SELF_CHECK)
    add_self_check_page()
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${site}/index.html @ONLY)
  list(APPEND site_files ${site}/index.html)

  # The service worker names every file of the site and a digest of them all.
  set(site_zip ${dir}/${name}-${PROJECT_VERSION}.zip)
  add_custom_command(
    OUTPUT ${site}/site_worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/site_worker.js
            "-DFILES=${site_files}" -P ${PROJECT_SOURCE_DIR}/web/site_worker.cmake
    DEPENDS ${site_files} ${PROJECT_SOURCE_DIR}/web/site_worker.js ${PROJECT_SOURCE_DIR}/web/site_worker.cmake
    VERBATIM)
  add_custom_command(
    OUTPUT ${site_zip}
    COMMAND ${CMAKE_COMMAND} -DZIP=${site_zip} -DFOLDER=${name}-${PROJECT_VERSION}
            "-DFILES=${site_files};${site}/site_worker.js" -P ${PROJECT_SOURCE_DIR}/web/site_zip.cmake
    DEPENDS ${site_files} ${site}/site_worker.js ${PROJECT_SOURCE_DIR}/web/site_zip.cmake
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${site_files} ${site}/site_worker.js ${site_zip})
endfunction()

add_site(pages ${CMAKE_BINARY_DIR} ${site_name})
# SELFCHECK: beside the site, the same pages with the self-check page, in selfcheck/: its zip says
# so in its name, as a site that belongs nowhere tables are graded.
if(SELFCHECK)
  include(${CMAKE_CURRENT_LIST_DIR}/selfcheck/self_check.cmake)
  add_site(selfcheck_pages ${CMAKE_BINARY_DIR}/selfcheck ${site_name}-selfcheck SELF_CHECK)
endif()
if(PUBLIC_SITE AND CHECK_MODE)
  add_site(public_pages ${CMAKE_BINARY_DIR}/public ${site_name}-public PUBLIC)
endif()
