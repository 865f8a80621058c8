# Writes sw.js from its template: the page's files, and a cache name taken from their
# contents, so that each build with other files gets a cache of its own.
# -DTEMPLATE=sw.js.in -DDIR=folder -DFILES=a;b;...
set(contents "")
set(names "\"./\"")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND contents "${hash}")
  string(APPEND names ", \"${file}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 CAREWYND_PAGE_VERSION)
set(CAREWYND_PAGE_FILES ${names})
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
