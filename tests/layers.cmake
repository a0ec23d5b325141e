# The folders' layers, checked on the sources (ctest -R layers). The folders stand in one
# order, lowest first:
#
#   store → output → widgets → engine → chart | budget → reports → tax → journal
#         → ledgers | statements → yearend → app
#
# A file includes only headers of its own folder and of folders below it; the folders of one
# step (chart and budget, ledgers and statements) do not include each other. store/ is the
# bottom: the only door to SQLite. widgets/ holds the screen pieces every screen shares and
# builds on store/ and output/ only. The logic of every subsystem (k9core) includes no screen
# code: no ui/ folder, no widgets/, no Qt Widgets header. A ui/ folder may include the ui/
# folders of the folders below its own. A folder of src/ that is not in the order fails the
# check until it is given its place.
cmake_minimum_required(VERSION 3.25)

set(order store output widgets engine "chart|budget" reports tax journal "ledgers|statements" yearend app)

set(widget_headers "QWidget|QDialog|QApplication|QMainWindow|QMessageBox|QTableView|QTreeView|QListView|QAbstractItemView|QHeaderView|QLineEdit|QPushButton|QLabel|QComboBox|QCheckBox|QRadioButton|QGroupBox|QTabWidget|QLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QFormLayout|QProgressDialog|QFileDialog|QMenu|QToolButton|QSpinBox|QTextEdit|QPlainTextEdit|QFrame|QScrollArea|QSplitter|QStyledItemDelegate|QtWidgets|QPrinter|QPrintDialog|QPrintPreviewDialog")
set(failures "")

# The step of each folder.
set(level 0)
foreach(step IN LISTS order)
  string(REPLACE "|" ";" folders "${step}")
  foreach(folder IN LISTS folders)
    set(level_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

file(GLOB subsystems LIST_DIRECTORIES true "${SRC}/*")
foreach(dir IN LISTS subsystems)
  if(NOT IS_DIRECTORY "${dir}")
    continue()
  endif()
  get_filename_component(sub "${dir}" NAME)
  if(NOT DEFINED level_${sub})
    set(failures "${failures}\nsrc/${sub}/ has no place in the folders' order (tests/layers.cmake)")
    continue()
  endif()
  set(own ${level_${sub}})

  file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${dir}" "${f}")
    set(in_ui FALSE)
    if(rel MATCHES "^ui/" OR sub STREQUAL "widgets")
      set(in_ui TRUE)
    endif()
    file(STRINGS "${f}" lines REGEX "^#include ")
    foreach(line IN LISTS lines)
      # The logic of a subsystem: no screen code.
      if(NOT in_ui AND (line MATCHES "^#include \"([a-z]+/ui/|widgets/)" OR
                        line MATCHES "^#include <(${widget_headers})>"))
        set(failures "${failures}\n${f}: ${line} (screen code in a subsystem's logic)")
        continue()
      endif()
      if(NOT line MATCHES "^#include \"([a-z]+)/")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      if(target STREQUAL sub)
        continue()
      endif()
      if(NOT DEFINED level_${target})
        set(failures "${failures}\n${f}: ${line} (a folder not in the order)")
      elseif(NOT level_${target} LESS own)
        set(failures "${failures}\n${f}: ${line} (src/${target}/ does not stand below src/${sub}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "An include goes against the folders' order:${failures}")
endif()
message(STATUS "layers hold")
