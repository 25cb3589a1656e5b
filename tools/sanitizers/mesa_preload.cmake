# In the sanitizer build (the asan preset), the screenshot run plays the real program on Mesa's
# software GL, whose driver and EGL vendor library are unloaded before the leak checker runs at
# exit: their leaks then show without a library name and no suppression can set them aside.
# Preloading the two into the game (tools/screenshots.sh reads GAME_PRELOAD) keeps them mapped,
# so tools/sanitizers/lsan.supp names them. The sanitizer runtime must come first in the list.
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(mesa_swrast swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri)
  find_library(mesa_egl NAMES EGL_mesa libEGL_mesa.so.0)
  if(mesa_swrast AND mesa_egl)
    set_property(TEST render_screenshots APPEND PROPERTY ENVIRONMENT
                 "GAME_PRELOAD=${asan_runtime} ${mesa_swrast} ${mesa_egl}")
  endif()
endif()
