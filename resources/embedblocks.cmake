# Writes the C++ source that holds the pictures' resource blocks, one per screen pixel ratio:
#   cmake -DOUT=<file.cpp> -DBLOCKS=<block1.rcc;block2.rcc;...> -P embedblocks.cmake
# Block n is the resource file for ratio n, handed out by ArtBlocks::block(n).
cmake_minimum_required(VERSION 3.25)
set(text "// Written by the build from the pictures' resource files (resources/embedblocks.cmake).\n")
string(APPEND text "#include \"artblocks.h\"\n\nnamespace ArtBlocks {\nnamespace {\n\n")
set(scale 0)
foreach(block IN LISTS BLOCKS)
  math(EXPR scale "${scale} + 1")
  file(READ ${block} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  # Sixteen bytes a line (CMake's expressions have no counted repeats).
  string(REPEAT "[0-9a-f][0-9a-f]" 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND text "alignas(Span) const unsigned char atRatio${scale}[padded(${bytes})] = {\n"
                     "${hex}\n};\n\n")
endforeach()
string(APPEND text "} // namespace\n\nBlock block(int scale)\n{\n    switch (scale) {\n")
foreach(n RANGE 1 ${scale})
  string(APPEND text "    case ${n}: return {atRatio${n}, sizeof atRatio${n}};\n")
endforeach()
string(APPEND text "    default: return {};\n    }\n}\n\n} // namespace ArtBlocks\n")
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
