# Sandbox profile: a signed update for the demo's release feed, so "Güncelle" can be tried end to end. The
# update is this shell built as the next patch version; scripts/run.sh hands demo-update/feed/ to the sandbox.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parts "${TARVONA_VERSION}")
math(EXPR next_patch "${CMAKE_MATCH_3} + 1")
set(TARVONA_DEMO_NEXT_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${next_patch}")

set(TARVONA_UPDATE_CURRENT_VERSION "${TARVONA_DEMO_NEXT_VERSION}")
configure_file(src/update/update_build_config.h.in "${TARVONA_DEMO_UPDATE_DIR}/include/update_build_config.h" @ONLY)
add_library(tarvona_update_demo_next STATIC src/update/update_settings.cc)
target_include_directories(tarvona_update_demo_next PRIVATE "${TARVONA_DEMO_UPDATE_DIR}/include")
target_link_libraries(tarvona_update_demo_next PUBLIC tarvona_update_core)
add_executable(tarvona-demo-next src/main.cc)
target_link_libraries(tarvona-demo-next PRIVATE tarvona_gtk tarvona_ui_assets tarvona_update_demo_next)
set_target_properties(tarvona-demo-next PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TARVONA_DEMO_UPDATE_DIR}")

set(archive "tarvona-${TARVONA_DEMO_NEXT_VERSION}-${TARVONA_UPDATE_PLATFORM}.tar.gz")
add_custom_command(
  OUTPUT "${TARVONA_DEMO_UPDATE_DIR}/feed/${archive}" "${TARVONA_DEMO_UPDATE_DIR}/feed/latest.json"
  COMMAND "${CMAKE_COMMAND}" -DOUT=${TARVONA_DEMO_UPDATE_DIR} -DVERSION=${TARVONA_DEMO_NEXT_VERSION}
    -DPLATFORM=${TARVONA_UPDATE_PLATFORM} -DARCHIVE=${archive}
    -DURL=https://127.0.0.1:8788/downloads/masaustu/${archive}
    -DBINARY=$<TARGET_FILE:tarvona-demo-next> -DHELPER=$<TARGET_FILE:tarvona-update-install>
    -DEXTENSIONS=${CMAKE_BINARY_DIR}/web-extensions -DMINISIGN=${MINISIGN}
    -P "${CMAKE_CURRENT_SOURCE_DIR}/packaging/demo_update_feed.cmake"
  DEPENDS tarvona-demo-next tarvona-update-install tarvona-bridge packaging/demo_update_feed.cmake
  COMMENT "Signing the demo update ${TARVONA_DEMO_NEXT_VERSION}"
  VERBATIM)
add_custom_target(tarvona_demo_update ALL DEPENDS "${TARVONA_DEMO_UPDATE_DIR}/feed/latest.json")
