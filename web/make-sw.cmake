# Writes the site's service worker: the list of the site's files and a version made from their
# contents, so that any change to the site is a new version for the browsers that keep it.
#   cmake -DSITE=<site dir> -DTEMPLATE=<sw.js> -P make-sw.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(all "")
set(listed "'./'")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND all "${f} ${hash}\n")
  string(APPEND listed ", '${f}'")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 ZELT_SITE_VERSION)
set(ZELT_SITE_FILES ${listed})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
