# Included before any library is added: the fuzzers only find what the coverage
# instrumentation lets them see, so every library is built with it and with the sanitizers.
# The fuzzer runtime itself is linked into the fuzz targets alone (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VARNELLE_BUILD_FUZZERS needs clang++ (libFuzzer), not "
                      "${CMAKE_CXX_COMPILER_ID}: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(VARNELLE_SANITIZERS address,undefined,float-cast-overflow,float-divide-by-zero)
add_compile_options(-fsanitize=fuzzer-no-link,${VARNELLE_SANITIZERS} -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=${VARNELLE_SANITIZERS})
