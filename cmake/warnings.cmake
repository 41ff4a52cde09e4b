# Our own targets build with warnings as errors; third-party headers come in as system headers.
function(valkoreth_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wnull-dereference
    -Wno-missing-field-initializers)
  # GCC 12 reports maybe-uninitialized falsely inside libstdc++ (std::function, std::regex) once sanitizers
  # instrument the code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
