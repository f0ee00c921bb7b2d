# Read by cpack as it makes the package (CPACK_PROJECT_CONFIG_FILE), so that
# what it does follows the commit and the options of that moment, not those
# of the last configuration.

# Every date in the package (its members, the archives inside it) is the
# time of the last commit, so that two builds of one commit give the same
# bytes; a SOURCE_DATE_EPOCH given by the caller wins. Outside a git
# checkout the dates are those of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_VELKOR_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE velkor_epoch RESULT_VARIABLE velkor_failed
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT velkor_failed AND velkor_epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${velkor_epoch}")
  endif()
endif()

# DEB_BUILD_OPTIONS=nostrip keeps the symbols, as Debian's own tools do.
if("$ENV{DEB_BUILD_OPTIONS}" MATCHES "(^|[ ,])nostrip([ ,]|$)")
  set(CPACK_STRIP_FILES OFF)
endif()
