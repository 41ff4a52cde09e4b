# Our own targets build with warnings as errors; third-party headers come in as system headers.
function(valkoreth_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wno-missing-field-initializers)
  # GCC 12 reports maybe-uninitialized and restrict falsely inside libstdc++ (std::function, std::regex,
  # std::string) once optimisation or the sanitizers transform the code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized -Wno-restrict)
  endif()
endfunction()
