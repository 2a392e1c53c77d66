# cmake -D SOURCE_DIR=... -D SOUND_DIR=... -D WEB_DIR=... -P Folder.cmake
#
# Copies the artwork, the sounds and the help pages into the static folder,
# dropping what no longer has a source, then writes files.json: every file
# of the folder, its path relative to the folder, in order. Files are copied
# only when they changed, so a server running from the folder sees the same
# files as long as nothing changed.
cmake_minimum_required(VERSION 3.25)

# Makes WEB_DIR/sub hold exactly `files` (full paths), each under its own name.
function(mirror sub)
  set(wanted "")
  foreach(file IN LISTS ARGN)
    get_filename_component(name "${file}" NAME)
    list(APPEND wanted "${name}")
    file(COPY_FILE "${file}" "${WEB_DIR}/${sub}/${name}" ONLY_IF_DIFFERENT)
  endforeach()
  file(GLOB present RELATIVE "${WEB_DIR}/${sub}" "${WEB_DIR}/${sub}/*")
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted)
      file(REMOVE_RECURSE "${WEB_DIR}/${sub}/${name}")
    endif()
  endforeach()
endfunction()

file(MAKE_DIRECTORY "${WEB_DIR}/art" "${WEB_DIR}/SOUND" "${WEB_DIR}/help")
file(GLOB art "${SOURCE_DIR}/assets/*.svg")
mirror(art ${art})
file(GLOB sounds "${SOUND_DIR}/*.wav")
if(NOT sounds)
  message(FATAL_ERROR "no sounds in ${SOUND_DIR}")
endif()
mirror(SOUND ${sounds})
file(GLOB pages "${SOURCE_DIR}/help/*.html")
mirror(help ${pages} "${SOURCE_DIR}/help/bamso.css" "${SOURCE_DIR}/help/bamso.qhp")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${WEB_DIR}" "${WEB_DIR}/*")
list(REMOVE_ITEM files files.json)
list(SORT files)
set(json "[")
set(separator "\n")
foreach(file IN LISTS files)
  string(APPEND json "${separator}  \"${file}\"")
  set(separator ",\n")
endforeach()
string(APPEND json "\n]\n")
file(CONFIGURE OUTPUT "${WEB_DIR}/files.json" CONTENT "${json}" @ONLY)
