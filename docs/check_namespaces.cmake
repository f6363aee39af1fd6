# Run by the docs target after Doxygen (cmake -DPLIANT_SOURCE_DIR=... -P this file).
# Doxygen 1.9.4 does not report a namespace without a comment, and it then skips the
# namespace's members silently, commented or not: a new public namespace could slip
# through the reference unchecked. So every namespace opened in a public header (those
# directly in pliant/ and in each subsystem folder) must carry a /// comment right
# above at least one of its openings.
cmake_minimum_required(VERSION 3.25)
file(GLOB headers ${PLIANT_SOURCE_DIR}/pliant/*.hpp ${PLIANT_SOURCE_DIR}/pliant/*/*.hpp)
set(opened "")
set(documented "")
foreach(header ${headers})
  file(STRINGS ${header} lines)
  set(previous "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*namespace[ \t]+([A-Za-z_][A-Za-z0-9_:]*)[ \t]*{")
      set(name ${CMAKE_MATCH_1})
      list(APPEND opened ${name})
      if(previous MATCHES "^[ \t]*///")
        list(APPEND documented ${name})
      endif()
    endif()
    set(previous "${line}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES opened)
set(missing "")
foreach(name ${opened})
  if(NOT name IN_LIST documented)
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Public namespaces without a /// comment above any of their openings "
                      "(their members would escape the check): ${missing}")
endif()
