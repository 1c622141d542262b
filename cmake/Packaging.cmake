# What is installed, and the Debian package CPack makes of it
# (`cmake --build --preset default --target package`). The version is the
# project's, set once in the top-level CMakeLists.txt.

set(QINGWU_APP_ID cn.qingwu.Calculator)
set(QINGWU_MAINTAINER_NAME "Qingwu Calculator maintainers")
# The date of this version, for the AppStream release and the changelog.
set(QINGWU_RELEASE_DATE 2026-12-12)
set(QINGWU_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 12:00:00 +0000")

set(data ${PROJECT_SOURCE_DIR}/data)
set(generated ${PROJECT_BINARY_DIR}/data)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/qingwu-calculator)

set(CPACK_PACKAGE_NAME qingwu-calculator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QINGWU_MAINTAINER_NAME} <maintainers@qingwu-calculator.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific calculator with a Chinese user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "青梧科学计算器 (Qingwu Scientific Calculator) computes exactly with
arbitrary-precision decimal numbers, converts between radix 16, 10, 8 and 2
and computes powers and trigonometric functions. Its tool windows evaluate
and integrate expressions, fit curves, solve linear equations, summarise
tables and work with complex numbers, matrices, numerical calculus and
Fourier transforms.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Chinese needs a font that covers it (the program asks for WenQuanYi Micro
# Hei first); Qt's own texts (menus, 确定) come from its zh_CN catalogue.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

install(TARGETS qingwu-calculator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${data}/${QINGWU_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/icons/${QINGWU_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${data}/icons/${QINGWU_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QINGWU_APP_ID}.png)
endforeach()
configure_file(${data}/${QINGWU_APP_ID}.metainfo.xml.in ${generated}/${QINGWU_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${QINGWU_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${data}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qingwu-calculator/帮助)

# Debian wants the copyright and a compressed changelog in the documentation
# directory, and a compressed manual page; gzip -n keeps the package
# reproducible.
configure_file(${data}/debian/copyright.in ${generated}/copyright @ONLY)
configure_file(${data}/debian/changelog.in ${generated}/changelog @ONLY)
add_custom_command(
  OUTPUT ${generated}/changelog.gz
  COMMAND gzip -n -9 -c ${generated}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${generated}/qingwu-calculator.1.gz
  COMMAND gzip -n -9 -c ${data}/qingwu-calculator.1 > ${generated}/qingwu-calculator.1.gz
  DEPENDS ${data}/qingwu-calculator.1
  VERBATIM)
add_custom_target(compressed_documents ALL DEPENDS ${generated}/changelog.gz ${generated}/qingwu-calculator.1.gz)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${docdir})
install(FILES ${generated}/qingwu-calculator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
