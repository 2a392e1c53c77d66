# cmake -D SOURCE_DIR=... -D SOUND_DIR=... -D WEB_DIR=... -D STAGE_DIR=... -D VERSION=... -P Folder.cmake
#
# Copies the artwork, the sounds and the help pages into the static folder,
# dropping what no longer has a source (finish.py completes the folder, and
# keeps the compressed forms of what is left). Files are copied only when
# they changed, so a server running from the folder sees the same
# files as long as nothing changed.
cmake_minimum_required(VERSION 3.25)

# Makes WEB_DIR/sub hold exactly `files` (full paths), each under its own name.
function(mirror sub)
  set(wanted "")
  foreach(file IN LISTS ARGN)
    get_filename_component(name "${file}" NAME)
    list(APPEND wanted "${name}" "${name}.gz" "${name}.br")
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
# The help pages as the desktop's help has them, the version filled in.
set(PROJECT_VERSION "${VERSION}")
file(GLOB sources "${SOURCE_DIR}/help/*.html")
set(pages "")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  configure_file("${source}" "${STAGE_DIR}/${name}" @ONLY)
  list(APPEND pages "${STAGE_DIR}/${name}")
endforeach()
mirror(help ${pages} "${SOURCE_DIR}/help/bamso.css" "${SOURCE_DIR}/help/bamso.qhp")
