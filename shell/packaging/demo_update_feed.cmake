# cmake -P: stages the bundle (the folder the updater installs), packs and signs it, writes latest.json.
set(stage "${OUT}/stage")
file(REMOVE_RECURSE "${stage}" "${OUT}/feed")
file(MAKE_DIRECTORY "${stage}/tarvona" "${OUT}/feed")
file(COPY_FILE "${BINARY}" "${stage}/tarvona/tarvona")
file(COPY "${HELPER}" DESTINATION "${stage}/tarvona")
file(COPY "${EXTENSIONS}" DESTINATION "${stage}/tarvona")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${OUT}/feed/${ARCHIVE}" tarvona
  WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
# The trusted comment names the version as a word of its own: the updater checks it.
execute_process(COMMAND "${MINISIGN}" -S -s "${OUT}/tarvona.key" -m "${OUT}/feed/${ARCHIVE}"
  -x "${OUT}/${ARCHIVE}.minisig" -t "tarvona ${VERSION}" INPUT_FILE /dev/null OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(READ "${OUT}/${ARCHIVE}.minisig" signature)
string(REPLACE "\\" "\\\\" signature "${signature}")
string(REPLACE "\"" "\\\"" signature "${signature}")
string(REPLACE "\n" "\\n" signature "${signature}")
string(TIMESTAMP now "%Y-%m-%dT%H:%M:%SZ" UTC)
file(WRITE "${OUT}/feed/latest.json"
  "{\"version\":\"${VERSION}\",\"notes\":\"Sandbox demo update\",\"pub_date\":\"${now}\","
  "\"platforms\":{\"${PLATFORM}\":{\"url\":\"${URL}\",\"signature\":\"${signature}\"}}}\n")
file(REMOVE_RECURSE "${stage}")
