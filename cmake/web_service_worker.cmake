# cmake -DDIR=... -DTEMPLATE=... -DFILES="a;b" -P web_service_worker.cmake
# Writes DIR/service_worker.js from TEMPLATE, naming FILES (found in DIR) and a version made
# from their bytes, so that any change to any of them is a new version.
set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 VORLIN_WEB_VERSION "${hashes}")
string(SUBSTRING "${VORLIN_WEB_VERSION}" 0 16 VORLIN_WEB_VERSION)
set(VORLIN_WEB_FILES "${FILES}")
configure_file("${TEMPLATE}" "${DIR}/service_worker.js" @ONLY)
