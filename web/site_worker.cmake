# Writes the site's service worker from its template: the list of the site's files and one
# digest of their contents, so that every new build of the site is kept anew.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -DFILES="file;..." -P site_worker.cmake
set(contents "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${file} digest)
  string(APPEND contents "${digest}")
  get_filename_component(name ${file} NAME)
  list(APPEND names "\"${name}\"")
endforeach()
string(SHA256 SITE_DIGEST "${contents}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_DIGEST)
list(JOIN names ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/site_worker.js @ONLY)
