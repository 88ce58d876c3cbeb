# Sandbox profile: the key the demo update is signed with, generated into the build folder (never into the
# repository); its public half becomes the shell's update key.
find_program(MINISIGN minisign REQUIRED)
set(TARVONA_DEMO_UPDATE_DIR "${CMAKE_BINARY_DIR}/demo-update")
if(NOT EXISTS "${TARVONA_DEMO_UPDATE_DIR}/tarvona.key")
  file(MAKE_DIRECTORY "${TARVONA_DEMO_UPDATE_DIR}")
  file(REMOVE "${TARVONA_DEMO_UPDATE_DIR}/tarvona.pub")
  execute_process(COMMAND "${MINISIGN}" -G -W -p tarvona.pub -s tarvona.key
    WORKING_DIRECTORY "${TARVONA_DEMO_UPDATE_DIR}" INPUT_FILE /dev/null OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "minisign could not make the demo update key in ${TARVONA_DEMO_UPDATE_DIR}")
  endif()
endif()
execute_process(COMMAND base64 -w0 "${TARVONA_DEMO_UPDATE_DIR}/tarvona.pub"
  OUTPUT_VARIABLE TARVONA_UPDATE_PUBLIC_KEY COMMAND_ERROR_IS_FATAL ANY)
