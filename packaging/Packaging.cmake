# A Debian package of the installed tree: cpack -G DEB in the build folder writes
# lexmoor_VERSION_ARCH.deb. CPack rather than a debian/ folder: the package is made from the
# same install rules that cmake --install follows, with no second list of files to keep.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexmoor)
set(CPACK_PACKAGE_VENDOR Lexmoor)
set(CPACK_PACKAGE_CONTACT "Lexmoor maintainers <lexmoor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling checker for plain text documents")
set(CPACK_PACKAGE_DESCRIPTION "Lexmoor checks a document in a window, or files and
whole source trees from the command line with lxm, against a main
dictionary and the user's own dictionary, and suggests corrections by
likeness to typing errors or of sound. lxm also serves editors that speak
the ispell pipe protocol.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps; Qt's SVG plugin is loaded, not
# linked, for the tool bar's pictures and the icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(LEXMOOR_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
endif()
# A native package's changelog, compressed as Debian keeps it.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz COMMAND gzip -9nkf ${changelog} DEPENDS ${changelog}
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog}.gz)
# The licences of the programs and of the word lists the dictionaries are made from.
install(FILES ${changelog}.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexmoor)
# What software centres list the application by.
if(LEXMOOR_GUI)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/lexmoor.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/lexmoor.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/lexmoor.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
include(CPack)
