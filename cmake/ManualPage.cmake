# linderia_manual_page(program summary see_also): writes the manual page of `program` (a target
# of this build) from its own --help and --version with help2man, compressed as Debian installs
# manual pages, and installs it in section 1. Without help2man the page is left out, with a notice.
find_program(LINDERIA_HELP2MAN help2man)
find_program(LINDERIA_GZIP gzip)
if(NOT LINDERIA_HELP2MAN OR NOT LINDERIA_GZIP)
  message(STATUS "help2man or gzip not found: the manual pages are not built")
endif()

function(linderia_manual_page program summary see_also)
  # Manual pages are for Unix systems; a Windows build has its help document.
  if(WIN32 OR NOT LINDERIA_HELP2MAN OR NOT LINDERIA_GZIP)
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  # The sections help2man cannot take from the program; given in a file, because help2man
  # mangles accented letters given on its command line.
  set(sections ${CMAKE_BINARY_DIR}/man/${program}.h2m)
  file(WRITE ${sections} "[NAME]\n${program} \\- ${summary}\n[SEE ALSO]\n.BR ${see_also} (1)\n")
  # The program runs at build time and writes UTF-8; a sanitizer build must not fail it over a
  # leak report.
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            ${LINDERIA_HELP2MAN} --locale=C.UTF-8 --no-info --section=1 --include=${sections}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${LINDERIA_GZIP} -9nf ${page}
    DEPENDS ${program} ${sections}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}_manual ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
