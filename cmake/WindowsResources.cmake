# Windows only: quorvane.exe as a windowed program (no console) with the firecracker icon, a
# version block, and the manifest asking for version 6 of the common controls.
# Included from Packaging.cmake after the icons' build steps exist.
enable_language(RC)

set_target_properties(quorvane PROPERTIES WIN32_EXECUTABLE ON)

set(windowsDir ${PROJECT_SOURCE_DIR}/resources/windows)
set(windowsOut ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(QUORVANE_ICO ${windowsOut}/quorvane.ico)
set(QUORVANE_MANIFEST ${windowsDir}/quorvane.manifest)
set(QUORVANE_RC ${windowsOut}/quorvane.rc)

# The .ico holds the same 16 and 32 px pictures that the icon theme gets on Linux.
add_custom_command(OUTPUT ${QUORVANE_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windowsOut}
  COMMAND quorvane_arttool ico ${QUORVANE_ICO} ${QUORVANE_ICON_PNG_16} ${QUORVANE_ICON_PNG_32}
  DEPENDS quorvane_arttool ${QUORVANE_ICON_PNG_16} ${QUORVANE_ICON_PNG_32}
  COMMENT "Packing the Windows icon"
  VERBATIM)
add_custom_target(quorvane_windows_icon DEPENDS ${QUORVANE_ICO})
add_dependencies(quorvane quorvane_windows_icon)

# Forward slashes: both rc.exe and windres read them in file names.
configure_file(${windowsDir}/quorvane.rc.in ${QUORVANE_RC} @ONLY)
target_sources(quorvane PRIVATE ${QUORVANE_RC})
set_source_files_properties(${QUORVANE_RC} TARGET_DIRECTORY quorvane
  PROPERTIES OBJECT_DEPENDS ${QUORVANE_ICO})

if(MSVC)
  # The MSVC linker merges a listed .manifest into the one it embeds anyway.
  target_sources(quorvane PRIVATE ${QUORVANE_MANIFEST})
else()
  # Other linkers (MinGW) take no .manifest file: the resource script carries it.
  set_source_files_properties(${QUORVANE_RC} TARGET_DIRECTORY quorvane
    PROPERTIES COMPILE_DEFINITIONS QUORVANE_RC_MANIFEST)
endif()
