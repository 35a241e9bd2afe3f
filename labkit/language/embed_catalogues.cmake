# Writes OUTPUT, a C++ source holding each compiled catalogue of CATALOGUES (a list of
# LANGUAGE.mo files) as bytes, in the table that built_in_catalogues.h declares.
set(arrays "")
set(entries "")
set(index 0)
foreach(catalogue ${CATALOGUES})
  get_filename_component(language ${catalogue} NAME_WE)
  file(READ ${catalogue} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "const unsigned char catalogue${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${language}\", {reinterpret_cast<const char*>(catalogue${index}), sizeof catalogue${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by the build from po/*.po.\n#include \"built_in_catalogues.h\"\n\n"
  "namespace labkit {\nnamespace {\n${arrays}}  // namespace\n\n"
  "const std::vector<BuiltInCatalogue>& BuiltInCatalogues() {\n"
  "  static const std::vector<BuiltInCatalogue> catalogues{\n${entries}  };\n"
  "  return catalogues;\n}\n\n}  // namespace labkit\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
