# The store is the only door to SQLite, checked on the sources (ctest -R storedoor). Outside
# src/store/ no file includes <sqlite3.h>, calls or names anything of the SQLite C API
# (sqlite3_…), or writes the word rowid (the table's hidden row number, which the store hands
# out as an opaque row key: rowKeyColumn, rowKeyIs, insertionOrder). "WITHOUT ROWID" in a
# table's definition names no row number and is allowed.
cmake_minimum_required(VERSION 3.25)

set(failures "")
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  if(rel MATCHES "^store/")
    continue()
  endif()
  # One list element per line: the list's own separators and brackets are taken out first.
  file(READ "${f}" content)
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REPLACE "WITHOUT ROWID" "" line "${line}")
    if(line MATCHES "#include[ \t]*[<\"]sqlite3\\.h[>\"]")
      set(failures "${failures}\nsrc/${rel}:${number}: includes sqlite3.h")
    elseif(line MATCHES "sqlite3_[A-Za-z0-9_]*")
      set(failures "${failures}\nsrc/${rel}:${number}: reaches SQLite (${CMAKE_MATCH_0})")
    elseif(line MATCHES "rowid|ROWID")
      set(failures "${failures}\nsrc/${rel}:${number}: writes rowid")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "SQLite is reached outside src/store/:${failures}")
endif()
message(STATUS "the store is the only door to SQLite")
