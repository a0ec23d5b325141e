# The folders' layers, checked on the sources (ctest -R layers): a lower folder never
# includes a higher one. store/ is the bottom; output/ builds on store/; the logic of every
# subsystem (k9core) includes no screen code (no ui/ folder, no widgets/, no Qt Widgets
# header); widgets/ sits on store/ and output/ only; app/ (start-up, batch) is the top and
# the folders below it do not include it: a subsystem's batch verbs live in app/ and the
# rules of the data folders that a subsystem needs live in store/.
cmake_minimum_required(VERSION 3.25)

set(widget_headers "QWidget|QDialog|QApplication|QMainWindow|QMessageBox|QTableView|QTreeView|QListView|QAbstractItemView|QHeaderView|QLineEdit|QPushButton|QLabel|QComboBox|QCheckBox|QRadioButton|QGroupBox|QTabWidget|QLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QFormLayout|QProgressDialog|QFileDialog|QMenu|QToolButton|QSpinBox|QTextEdit|QPlainTextEdit|QFrame|QScrollArea|QSplitter|QStyledItemDelegate|QtWidgets|QPrinter|QPrintDialog|QPrintPreviewDialog")
set(failures "")

function(check_folder folder allowed_regex)
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "${allowed_regex}")
        set(failures "${failures}\n${f}: ${header}" PARENT_SCOPE)
        set(failures "${failures}\n${f}: ${header}")
      endif()
    endforeach()
  endforeach()
endfunction()

check_folder(store "^store/")
check_folder(output "^(store|output)/")
check_folder(widgets "^(store|output|widgets)/")

# The logic of each subsystem: no screen code.
file(GLOB subsystems LIST_DIRECTORIES true "${SRC}/*")
foreach(dir IN LISTS subsystems)
  get_filename_component(sub "${dir}" NAME)
  if(NOT IS_DIRECTORY "${dir}" OR sub STREQUAL "widgets")
    continue()
  endif()
  file(GLOB core_files "${dir}/*.h" "${dir}/*.cpp")
  foreach(f IN LISTS core_files)
    file(STRINGS "${f}" lines REGEX "^#include ")
    foreach(line IN LISTS lines)
      if(line MATCHES "^#include \"([a-z]+/ui/|widgets/)" OR line MATCHES "^#include <(${widget_headers})>")
        set(failures "${failures}\n${f}: ${line}")
      endif()
    endforeach()
  endforeach()
  # The folders below app/ do not include it.
  if(NOT sub STREQUAL "app")
    file(GLOB_RECURSE all_files "${dir}/*.h" "${dir}/*.cpp")
    foreach(f IN LISTS all_files)
      file(STRINGS "${f}" lines REGEX "^#include \"app/")
      foreach(line IN LISTS lines)
        set(failures "${failures}\n${f}: ${line}")
      endforeach()
    endforeach()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "An include goes against the folders' layers:${failures}")
endif()
message(STATUS "layers hold")
