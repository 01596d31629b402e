# Included from the top-level CMakeLists.txt: the benchmark tools, off by
# default (bench/run.sh turns them on in its own build directory).
option(KUPAC_BENCH "Build the benchmark tools in bench/" OFF)
if(KUPAC_BENCH)
  add_subdirectory(bench)
endif()
