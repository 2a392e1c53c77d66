# nlohmann's JSON library, header-only (Debian's nlohmann-json3-dev), as the
# target bamso_json. The Emscripten build sees its headers through a folder
# holding nothing but a link to them: the machine's whole include folder on
# that build's path would put the machine's C library before Emscripten's.
find_package(nlohmann_json 3.11 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_library(bamso_json INTERFACE)
if(EMSCRIPTEN)
  get_target_property(_json_includes nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  list(GET _json_includes 0 _json_include)
  set(_json_dir ${CMAKE_BINARY_DIR}/third-party/json)
  file(MAKE_DIRECTORY ${_json_dir})
  file(CREATE_LINK ${_json_include}/nlohmann ${_json_dir}/nlohmann SYMBOLIC)
  target_include_directories(bamso_json SYSTEM INTERFACE ${_json_dir})
else()
  target_link_libraries(bamso_json INTERFACE nlohmann_json::nlohmann_json)
endif()
