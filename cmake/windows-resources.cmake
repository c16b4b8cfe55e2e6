# The Windows programs' resources: the game's icon, drawn from the same source as the desktop
# and browser icons, and a version block, as Explorer, the Start menu, the taskbar and
# Apps & Features show them. Both programs link the object library quizendo_windows_resources:
# a target of its own, so that the C++ warning options never reach the resource compiler.

enable_language(RC)
find_program(QZ_RSVG_CONVERT rsvg-convert)
if(NOT QZ_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: run tools/deps.sh (package librsvg2-bin)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The sizes Windows picks from: small icons (16, 24), the desktop (32, 48), large views (256).
set(QZ_ICON_PNGS)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_BINARY_DIR}/icon/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
    COMMAND ${QZ_RSVG_CONVERT} --format=png --width=${size} --height=${size}
      --output=${png} ${CMAKE_SOURCE_DIR}/assets/src/icon.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/src/icon.svg VERBATIM)
  list(APPEND QZ_ICON_PNGS ${png})
endforeach()
set(QZ_ICON ${CMAKE_BINARY_DIR}/icon/quizendo.ico)
add_custom_command(OUTPUT ${QZ_ICON}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/windows/make-ico.py ${QZ_ICON}
    ${QZ_ICON_PNGS}
  DEPENDS ${QZ_ICON_PNGS} ${CMAKE_SOURCE_DIR}/tools/windows/make-ico.py VERBATIM)

# windres reads "1.01" as the numbers 1, 1.
string(REPLACE "." "," QZ_RC_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(rc ${CMAKE_BINARY_DIR}/icon/quizendo.rc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/quizendo.rc.in ${rc} @ONLY)
set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${QZ_ICON})
add_library(quizendo_windows_resources OBJECT ${rc})
