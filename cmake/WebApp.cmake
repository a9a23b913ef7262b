# The browser build of the app: the page's glue, the browser loop, and what is packaged with the
# module. The files live under /game in the module's file system, as the source tree does on the
# desktop; the data folder is /data (kept in IndexedDB by the page).
target_sources(crostic PRIVATE ${CMAKE_SOURCE_DIR}/src/app/web/BrowserLoop.cpp
                               ${CMAKE_SOURCE_DIR}/src/app/web/BrowserStorage.cpp)
target_compile_definitions(crostic PRIVATE CROSTIC_SOURCE_DIR="/game")
set_target_properties(crostic PROPERTIES SUFFIX ".js")

# CROSTIC_WEB_ASSETS is the folder scripts/web.sh fills with what the game reads at run time.
if(NOT CROSTIC_WEB_ASSETS)
  message(FATAL_ERROR "CROSTIC_WEB_ASSETS names the folder of packaged files")
endif()
set(page_glue ${CMAKE_SOURCE_DIR}/src/app/web/BrowserPage.js)
set(page_library ${CMAKE_SOURCE_DIR}/src/app/web/BrowserLibrary.js)
target_link_options(crostic PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  --pre-js ${page_glue} --js-library ${page_library}
  --preload-file ${CROSTIC_WEB_ASSETS}@/game)
set_property(TARGET crostic APPEND PROPERTY LINK_DEPENDS ${page_glue} ${page_library})
