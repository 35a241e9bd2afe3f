# What `cmake --install` and the package put in place: the programs, their manual pages
# (compressed, as Debian keeps them), the README, labkit's JSON schemas, the licence (as the
# package's copyright file) and the changelog.
install(TARGETS ${suite_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(manual_pages expdata.1 extremum.1 odesolve.1 linsys.1 rootfind.1 newtonsys.1 zuziru-tasks.7)
if(TARGET labkit)
  install(TARGETS labkit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(EXISTS ${CMAKE_SOURCE_DIR}/man/labkit.1.scd)
    list(APPEND manual_pages labkit.1)
  endif()
  # The JSON documents of labkit's --format json, which its help texts name.
  install(FILES labkit/grade/GRADE_SCHEMA.md labkit/key/KEY_SCHEMA.md labkit/trace/TRACE_SCHEMA.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# Manual pages: scdoc sources with the version and the configuration path filled in.
find_program(SCDOC scdoc)
if(NOT SCDOC)
  message(FATAL_ERROR "scdoc is needed for the manual pages (Debian package scdoc)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/man/check-section.scd ${CMAKE_SOURCE_DIR}/man/frame-sections.scd)
file(READ ${CMAKE_SOURCE_DIR}/man/check-section.scd check_section_template)
file(READ ${CMAKE_SOURCE_DIR}/man/frame-sections.scd frame_sections_template)
set(manual_files "")
foreach(page ${manual_pages})
  string(REGEX MATCH "[0-9]$" section ${page})
  string(REGEX REPLACE "\\.[0-9]$" "" PAGE_NAME ${page})
  string(CONFIGURE "${check_section_template}" CHECK_SECTION @ONLY)
  string(CONFIGURE "${frame_sections_template}" FRAME_SECTIONS @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.scd ${CMAKE_BINARY_DIR}/man/${page}.scd @ONLY)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/man/${page}.scd -DOUTPUT=${out} -DFILTER=${SCDOC}
            -P ${CMAKE_SOURCE_DIR}/cmake/compress.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.scd ${CMAKE_SOURCE_DIR}/cmake/compress.cmake
    COMMENT "Manual page ${page}")
  list(APPEND manual_files ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_files})

# The changelog in Debian's form, compressed.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/packaging/changelog
          -DOUTPUT=${CMAKE_BINARY_DIR}/packaging/changelog.gz -P ${CMAKE_SOURCE_DIR}/cmake/compress.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/cmake/compress.cmake)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
