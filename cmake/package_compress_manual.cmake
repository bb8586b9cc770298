# cmake/package_compress_manual.cmake: run by CPack between staging the
# package's files and packing them. Debian keeps manual pages gzipped (and
# without name and time stamp in the gzip header, so that the package comes
# out the same on every build); `make install` leaves its pages as they are.
set(man_dir ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/man)
file(GLOB pages ${man_dir}/man*/* ${man_dir}/*/man*/*)
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9n ${page} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip -9n ${page} failed (${status})")
    endif()
  endif()
endforeach()
