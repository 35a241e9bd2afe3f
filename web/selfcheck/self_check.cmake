# The self-check page (SELFCHECK): labkit's trace of a student's table compiled for the page,
# with the page itself and the catalogues of all labkit's texts (its messages are the tool's).

# labkit's trace, whole, and the parts of labkit it stands on; the page's catalogues take the
# place of the tool's text layer (its places filled by the tool's own filler), and the page
# builds the student's table itself (no CSV file to read).
set(labkit_dir ${PROJECT_SOURCE_DIR}/labkit)
file(GLOB trace_sources CONFIGURE_DEPENDS ${labkit_dir}/trace/*.cpp)
add_executable(self_check
  ${CMAKE_CURRENT_LIST_DIR}/self_check_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_texts.cpp
  ${labkit_dir}/language/place_filler.cpp
  ${trace_sources}
  ${labkit_dir}/programs/variant_list.cpp
  ${labkit_dir}/programs/run_tables.cpp
  ${labkit_dir}/document/method_tables.cpp
  ${labkit_dir}/document/single_forms.cpp
  ${labkit_dir}/document/html_escaped.cpp
  ${labkit_dir}/document/wrapped_text.cpp)
# nlohmann-json is header-only (Debian's nlohmann-json3-dev): a copy of its folder alone, as for
# fast_float, since a cross build must not search the host's /usr/include as a whole.
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_copy ${CMAKE_BINARY_DIR}/nlohmann_json_headers)
file(COPY ${NLOHMANN_JSON_INCLUDE_DIR}/nlohmann DESTINATION ${json_copy})
target_include_directories(self_check SYSTEM PRIVATE ${json_copy})
target_include_directories(self_check PRIVATE ${labkit_dir})
target_compile_definitions(self_check PRIVATE SUITE_VERSION="${PROJECT_VERSION}")
target_link_libraries(self_check PRIVATE rootfind_core odesolve_core extremum_core linsys_core newtonsys_core)
# A module of its own that the page calls (no program runs in it, nothing waits for a key).
target_link_options(self_check PRIVATE -lembind -sMODULARIZE=1 -sEXPORT_NAME=createSelfCheck -sASYNCIFY=0
  -sEXIT_RUNTIME=0 -sEXPORTED_FUNCTIONS=_malloc,_free)

# Every text of the catalogues, labkit's with the pages': the page shows the trace's messages.
add_custom_command(OUTPUT ${catalogues}/self_check_catalogues.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${catalogues}
  COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/web/page_catalogues.mjs ${catalogues}/self_check_catalogues.js ${catalogue_sources}
  DEPENDS ${catalogue_sources} ${PROJECT_SOURCE_DIR}/web/page_catalogues.mjs VERBATIM)

# The page in the site being added (web/pages.cmake's add_site): its files appended to site_files,
# its entry to the index's INDEX_ITEMS.
macro(add_self_check_page)
  add_custom_command(
    OUTPUT ${site}/self_check.js
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:self_check> ${site}/self_check.js
    DEPENDS self_check
    VERBATIM)
  add_custom_command(OUTPUT ${site}/self_check_catalogues.js
    COMMAND ${CMAKE_COMMAND} -E copy ${catalogues}/self_check_catalogues.js ${site}/
    DEPENDS ${catalogues}/self_check_catalogues.js VERBATIM)
  foreach(file self_check.html self_check_page.js self_check.css)
    configure_file(${PROJECT_SOURCE_DIR}/web/selfcheck/${file} ${site}/${file} COPYONLY)
  endforeach()
  list(APPEND site_files ${site}/self_check.html ${site}/self_check_page.js ${site}/self_check.css ${site}/self_check.js
    ${site}/self_check_catalogues.js)
  string(APPEND INDEX_ITEMS
    "    <section data-page=\"self_check\">\n"
    "      <h2><a href=\"self_check.html\"></a></h2>\n"
    "      <p class=\"type\"></p>\n"
    "    </section>\n")
endmacro()
