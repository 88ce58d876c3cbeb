# `make package`: the .deb (CPack) and the update archive for the release feed.
# Included by the shell's CMakeLists with TARVONA_PACKAGE=ON.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(TARVONA_INSTALL_LIBDIR "/usr/lib/tarvona")  # the bundle the updater replaces as a whole
set(pkg "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(gen "${CMAKE_CURRENT_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${gen}")

install(TARGETS tarvona tarvona-update-install RUNTIME DESTINATION lib/tarvona)
file(CREATE_LINK ../lib/tarvona/tarvona "${gen}/tarvona" SYMBOLIC)
install(FILES "${gen}/tarvona" DESTINATION bin)

install(FILES "${pkg}/com.tarvona.panel.desktop" DESTINATION share/applications)
configure_file("${pkg}/com.tarvona.panel.update.policy.in" "${gen}/com.tarvona.panel.update.policy" @ONLY)
install(FILES "${gen}/com.tarvona.panel.update.policy" DESTINATION share/polkit-1/actions)

set(icons)
foreach(size 16 24 32 48 64 128 256 512)
  set(png "${gen}/icons/${size}/tarvona.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${gen}/icons/${size}"
    COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${pkg}/tarvona.svg"
    DEPENDS "${pkg}/tarvona.svg" VERBATIM)
  list(APPEND icons "${png}")
  install(FILES "${png}" DESTINATION "share/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${pkg}/tarvona.svg" DESTINATION share/icons/hicolor/scalable/apps)

# Debian wants the changelog (a native package's: no Debian revision) and the manual page compressed, without time stamps.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${gen}/changelog"
  "tarvona (${TARVONA_VERSION}) stable; urgency=medium\n\n  * Tarvona ${TARVONA_VERSION}.\n\n"
  " -- Tarvona <gelistirme@tarvona.com.tr>  ${changelog_date}\n")
add_custom_command(OUTPUT "${gen}/changelog.gz" "${gen}/tarvona.1.gz"
  COMMAND "${GZIP}" -9nfk "${gen}/changelog"
  COMMAND "${GZIP}" -9nc "${pkg}/tarvona.1" > "${gen}/tarvona.1.gz"
  DEPENDS "${gen}/changelog" "${pkg}/tarvona.1" VERBATIM)
add_custom_target(tarvona_package_files ALL DEPENDS ${icons} "${gen}/changelog.gz" "${gen}/tarvona.1.gz")
install(FILES "${pkg}/copyright" "${gen}/changelog.gz" DESTINATION share/doc/tarvona)
install(FILES "${gen}/tarvona.1.gz" DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvona)
set(CPACK_PACKAGE_VERSION "${TARVONA_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "okul ve kurs merkezleri için yönetim paneli (masaüstü)")
set(CPACK_PACKAGE_DESCRIPTION "Özel okulların, kolejlerin ve kurs merkezlerinin günlük işlerini yürüttüğü
Tarvona paneli: kayıtlar, taksit ve tahsilatlar, optik deneme sınavları,
ders programı ve yoklama, toplu SMS ve kurum web sitesi.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvona <gelistirme@tarvona.com.tr>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The web view's own sandbox; pkexec asks for the rights an update into /usr/lib needs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap, xdg-dbus-proxy")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/dist")
include(CPack)
