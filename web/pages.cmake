# The six programs built as WebAssembly (with the Emscripten toolchain), each in a page of its
# own, into one folder that a static web server can serve as it is: site/ in the build folder.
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
  -sINITIAL_MEMORY=4194304
  -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=1048576
)

foreach(dir ${program_dirs})
  add_subdirectory(${dir})
endforeach()

set(site ${CMAKE_BINARY_DIR}/site)
# name|topic, as the index page lists them
set(pages
  "expdata|statistics of a measurement series and a polynomial model of a data table"
  "extremum|minimisation of a quadratic function of two variables"
  "odesolve|one differential equation by the simple and the modified Euler method"
  "linsys|two 4 x 4 linear systems, for Gauss's and the Gauss-Seidel method"
  "rootfind|a cubic equation by bisection, tangents and secants"
  "newtonsys|a system of two nonlinear equations for the Newton-Raphson method"
)
set(site_files)
set(INDEX_ITEMS "")
foreach(entry ${pages})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 PROGRAM)
  list(GET fields 1 TOPIC)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/page.html ${site}/${PROGRAM}.html @ONLY)
  string(APPEND INDEX_ITEMS "      <li><a href=\"${PROGRAM}.html\">${PROGRAM}</a>: ${TOPIC}</li>\n")
  add_custom_command(
    OUTPUT ${site}/${PROGRAM}.js ${site}/${PROGRAM}.wasm
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${PROGRAM}> $<TARGET_FILE_DIR:${PROGRAM}>/${PROGRAM}.wasm ${site}/
    DEPENDS ${PROGRAM}
    VERBATIM)
  list(APPEND site_files ${site}/${PROGRAM}.js ${site}/${PROGRAM}.wasm)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${site}/index.html @ONLY)
foreach(file terminal.js terminal.css)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${site}/${file} COPYONLY)
endforeach()
add_custom_target(pages ALL DEPENDS ${site_files})
