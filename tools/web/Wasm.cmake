# Settings of the Emscripten build (the wasm preset).
#
# The program's end and the driver leave through exceptions. Everything is
# compiled ready for threads, because the driver's test sessions keep the
# program's stack alive on a thread of its own (sim/Sim.h); whether a module
# really runs threads is decided when it is linked. The page's module is
# linked without them, so that any static server can serve it.
add_compile_options(-fexceptions -pthread)
add_link_options(-fexceptions)

# The folder a static server serves (build/web beside build/wasm).
set(BAMSO_WEB_DIR "${CMAKE_BINARY_DIR}/../web" CACHE PATH "The static folder of the web edition")

# A program run by Node on the build machine: the real file system, one file
# (Node cannot fetch a .wasm beside it), the exit status of main(), and, with
# THREADS, workers made ready before main() starts so that starting a thread
# never waits for Node's event loop.
function(bamso_node_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "THREADS" "" "")
  target_link_options(${target} PRIVATE
    -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
  if(arg_THREADS)
    # Memory that grows is slower for JavaScript reading it across threads;
    # the tests read little that way.
    target_link_options(${target} PRIVATE -pthread -sPTHREAD_POOL_SIZE=4 -Wno-pthreads-mem-growth)
  endif()
endfunction()
