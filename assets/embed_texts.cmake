# Writes a C++ source that hands the given text files to the game's resources,
# each under its file name without the extension.
#   cmake -DOUTPUT=out.cpp -DINPUTS="a.txt|b.txt" -P embed_texts.cmake
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "")
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME_WE)
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "    {\n        static const char data[] = {${bytes} 0};\n"
                     "        resources.addText(\"${name}\", std::string(data, sizeof data - 1));\n    }\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Made by the build from the text files under assets/.\n"
  "#include \"assets/packaged_texts.h\"\n\n#include <string>\n\n"
  "namespace assets {\n\nvoid addPackagedTexts(platform::Resources& resources) {\n${body}}\n\n}  // namespace assets\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
