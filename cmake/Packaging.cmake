# Installing Quorvane (GNU layout), its menu entry, icons and software-centre data; packing it with CPack.
include(GNUInstallDirs)

set(QUORVANE_APP_ID io.github.quorvane.Quorvane)
set(QUORVANE_HOMEPAGE https://github.com/quorvane/quorvane)
set(QUORVANE_MAINTAINER "The Quorvane developers <quorvane@users.noreply.github.com>")

# quorvane_render_icon(<size> <drawing.svg> <out-var>): a build step that renders the drawing
# to <size> px with the art tool (resources/CMakeLists.txt) and names the PNG in <out-var>.
# One folder per size so every PNG keeps the application id as its file name, as the icon
# theme wants. Never installed by themselves: the install below picks what a desktop needs.
function(quorvane_render_icon size svg outVar)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  set(png ${dir}/${QUORVANE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND quorvane_arttool png ${size} ${svg} ${png}
    DEPENDS quorvane_arttool ${svg}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  set(${outVar} ${png} PARENT_SCOPE)
endfunction()

# The 16 px icon has its own, plainer drawing; every larger one scales the main drawing.
set(QUORVANE_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/quorvane.svg)
set(QUORVANE_ICON16_SVG ${PROJECT_SOURCE_DIR}/resources/icons/quorvane-16.svg)
set(QUORVANE_ICON_SIZES 16 32 48 64 128)
set(quorvaneIconPngs)
foreach(size IN LISTS QUORVANE_ICON_SIZES)
  if(size EQUAL 16)
    quorvane_render_icon(${size} ${QUORVANE_ICON16_SVG} png)
  else()
    quorvane_render_icon(${size} ${QUORVANE_ICON_SVG} png)
  endif()
  set(QUORVANE_ICON_PNG_${size} ${png})
  list(APPEND quorvaneIconPngs ${png})
endforeach()
add_custom_target(quorvane_icons ALL DEPENDS ${quorvaneIconPngs})

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsResources.cmake)
endif()
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebPage.cmake)
endif()

# --- install -------------------------------------------------------------------------------
# Only the game and what a desktop needs to show it; tests, benchmarks and tools stay behind.
install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  # The program links only system libraries, so the installed copy needs no search path of its own.
  set_target_properties(quorvane PROPERTIES INSTALL_RPATH "")

  set(desktopDir ${PROJECT_SOURCE_DIR}/resources/desktop)
  set(iconDir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  set(docDir ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)

  install(FILES ${desktopDir}/${QUORVANE_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktopDir}/${QUORVANE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS QUORVANE_ICON_SIZES)
    install(FILES ${QUORVANE_ICON_PNG_${size}} DESTINATION ${iconDir}/${size}x${size}/apps)
  endforeach()
  install(FILES ${QUORVANE_ICON_SVG} DESTINATION ${iconDir}/scalable/apps
          RENAME ${QUORVANE_APP_ID}.svg)

  # Debian wants its own short copyright file beside the docs; the full licence goes along.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${CMAKE_CURRENT_BINARY_DIR}/copyright
          DESTINATION ${docDir})
endif()

# --- CPack ---------------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT ${QUORVANE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVANE_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code-breaking game with ten symbols")
# One string, wrapped: the Debian control file shows each line as it stands.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quorvane is a small single-player code-breaking game with an Italian user"
    "interface. The computer hides a code of ten symbols; the player composes"
    "guesses from a palette of ten pictures and checks them. Every position is"
    "judged on its own: exact symbols turn green and are locked, misplaced ones"
    "turn orange, and every checked guess is kept on a history board.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A source tarball must not sweep up build folders or the repository itself.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/_[^/]*/" "\\\\.user$")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_PACKAGE_NAME quorvane)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVANE_HOMEPAGE})
# Depends comes from dpkg-shlibdeps over the installed program (the Qt 6 libraries and the C++
# runtime), plus faces that fit the fixed layout: the window is drawn for Tahoma and friends,
# which Wine's fonts give under their own names (apt takes that first choice); Liberation's
# faces keep the widths of the common Windows faces, so the captions fit with them too. Without
# either only DejaVu would be left, some 16% wider than Tahoma, and captions would be cut.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine | fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
