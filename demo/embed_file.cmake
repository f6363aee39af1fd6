# Writes a C++ source that holds the bytes of a file, so a program can carry it inside.
#   cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DSYMBOL=<name> -P embed_file.cmake
# The source defines, in namespace demo, `const unsigned char SYMBOL[]` and
# `const std::size_t SYMBOL_SIZE` (the file's real size).
foreach(var INPUT OUTPUT SYMBOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_file.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
if(size EQUAL 0)
  set(bytes "0")  # an array needs one element; the size below stays 0
else()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line (CMake's regular expressions have no {n} counts).
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
endif()

cmake_path(GET INPUT FILENAME inputName)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${inputName} at build time; edit that file, not this one.
#include <cstddef>

namespace demo {

extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}_SIZE;

alignas(16) const unsigned char ${SYMBOL}[] = {
${bytes}
};
const std::size_t ${SYMBOL}_SIZE = ${size};

}  // namespace demo
")
# Leave the source untouched when the bytes are the same, so nothing recompiles.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
