# Writes a site's service worker from its source, named after the build: a hash of every other file of
# the site, so that a new build is a new worker, which a browser installs and which drops the old copies.
#   cmake -DSOURCE=web/sw.js -DSITE=DIR -P web/stamp_worker.cmake
get_filename_component(SITE "${SITE}" ABSOLUTE)
file(GLOB files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  if(NOT IS_DIRECTORY "${SITE}/${file}")
    file(SHA256 "${SITE}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
  endif()
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING "${build}" 0 16 BUILD)
file(READ "${SOURCE}" worker)
file(CONFIGURE OUTPUT "${SITE}/sw.js" CONTENT "${worker}" @ONLY)
