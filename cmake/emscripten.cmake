# The toolchain of the browser builds: Debian's Emscripten, with the two things its linker
# needs from the environment on Debian. It looks for the acorn parser among Node's shared
# modules (NODE_PATH), and the build must not take the system's include folder (its libc would
# come before Emscripten's own); packages come from an include folder of their own instead
# (see web_packages.cmake).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
