# The layers of the game, lowest first: the toolkit, the windows' models, the
# program's start and end, then the hosts (Qt, the headless driver, the web).
# A layer may include the headers of its own folders and of the layers it
# links to, nothing else. Each target's include path is therefore a folder of
# its own holding links to exactly its source folders, so that
# "host/Game.h" in a model, or <QWidget> in the toolkit, is a build error
# rather than a habit.
#
#   bamso_layer_includes(<target> <folder>...)
#
# A folder is a path from the top of the sources ("toolkit"), or
# "<name>=<path>" to show it under another name ("support=tests/support").
function(bamso_layer_includes target)
  get_target_property(_type ${target} TYPE)
  set(_scope PUBLIC)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    set(_scope INTERFACE)
  endif()
  set(_dir ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(_folder IN LISTS ARGN)
    set(_name ${_folder})
    set(_path ${_folder})
    if(_folder MATCHES "^([^=]+)=(.+)$")
      set(_name ${CMAKE_MATCH_1})
      set(_path ${CMAKE_MATCH_2})
    endif()
    get_filename_component(_parent ${_dir}/${_name} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${_path} ${_dir}/${_name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${_scope} ${_dir})
endfunction()
