# A compile whose sources, flags and compiler have not changed since one in any build folder is
# taken from the compiler cache, when it is installed (scripts/setup.sh installs it). The
# settings let it cache the compiles that use the tests' precompiled headers too.
find_program(VORLIN_CCACHE ccache)
if(VORLIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VORLIN_CCACHE})
endif()
