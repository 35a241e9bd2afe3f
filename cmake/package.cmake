# The Debian package, built by CPack (`./dev package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuziru-tasks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZU-ZIRU task programs <tasks@zu-ziru.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "task programs for a laboratory course in numerical methods")
# The extended description; CPack puts the summary line above it.
set(CPACK_PACKAGE_DESCRIPTION "Six console programs, each generating from a variant number a student's
individual data and printing the assignment on an 80 x 25 text screen:
statistics of a measurement series and a polynomial model (expdata),
minimisation of a function of two variables (extremum), the Euler methods
(odesolve), linear systems (linsys), a cubic equation (rootfind) and a
system of nonlinear equations (newtonsys). Four of them have a check mode
that grades a student's answers against the recomputed reference solution;
the check-mode code can be set per site in a configuration file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# labkit joins the PDF sheets printed in batches with pdfunite.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
