# WebAssembly only: what the game needs to run in a web page. The page itself (web/index.html)
# and the folder a web server serves are put together by tools/web-build.sh.
# Included from Packaging.cmake.

# The browser has none of the faces the windows are drawn with: the game reads them from the
# folder fonts-wine installs on Linux, so they are packed into the page's file system at the
# same place (quorvane.data, loaded before the game starts).
set(QUORVANE_WEB_FACES tahoma.ttf courier.ttf ms_sans_serif.ttf)
foreach(face IN LISTS QUORVANE_WEB_FACES)
  set(path /usr/share/wine/fonts/${face})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: install Debian's fonts-wine")
  endif()
  target_link_options(quorvane PRIVATE "SHELL:--preload-file ${path}@${path}")
endforeach()

# Only the browser's code in the loader, and the smallest code wasm-opt makes: the download is
# what the player waits for, and the game does little work per event.
target_link_options(quorvane PRIVATE "SHELL:-s ENVIRONMENT=web" -Oz)
