# The Debian package: `cpack -G DEB` in the build folder writes linderia_<version>_<arch>.deb.
# Its dependencies are computed from the installed programs by dpkg-shlibdeps (package dpkg-dev),
# plus what the programs load or start at run time without linking it.
set(CPACK_PACKAGE_NAME linderia)
set(CPACK_PACKAGE_VENDOR "Oficina Técnica Linderia")
set(CPACK_PACKAGE_CONTACT "Oficina Técnica Linderia <linderia@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "GML de parcelas catastrales a partir de sus coordenadas UTM")
set(CPACK_PACKAGE_DESCRIPTION
    "Linderia escribe el GML de una parcela en la codificación INSPIRE de parcelas catastrales que
admite el Catastro español, a partir de su referencia, su superficie, su huso UTM y las
coordenadas de sus vértices. Calcula el área y el centroide, muestra una vista previa, agrupa
varios GML en uno y los comprueba sin conexión. Incluye la ventana (linderia) y la herramienta
de línea de órdenes (linderia-cli).")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded or started at run time, so invisible to dpkg-shlibdeps: the fonts both programs measure
# their text with, Qt's Spanish translations of the standard buttons and xdg-open for the help
# (the window only). The installed schema check script runs xmllint.
set(LINDERIA_RUNTIME_DEPENDS fonts-dejavu-core fonts-liberation)
if(LINDERIA_BUILD_GUI)
  list(APPEND LINDERIA_RUNTIME_DEPENDS qt6-translations-l10n xdg-utils)
endif()
list(JOIN LINDERIA_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libxml2-utils)

include(CPack)
