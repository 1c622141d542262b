# The hardening flags Debian builds its packages with (fortified functions,
# stack protector, relro and bind-now), taken from dpkg-buildflags, for every
# target of a build that makes the package. The sanitizer and fuzz builds turn
# them off.
option(QINGWU_DEBIAN_BUILDFLAGS "Compile and link with the hardening flags of dpkg-buildflags" ON)

if(QINGWU_DEBIAN_BUILDFLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      set(DEBIAN_${kind} ${flags})
    endforeach()
    add_compile_options(${DEBIAN_CPPFLAGS} ${DEBIAN_CXXFLAGS})
    add_link_options(${DEBIAN_LDFLAGS})
    message(STATUS "Hardening flags from dpkg-buildflags: ${DEBIAN_CPPFLAGS} ${DEBIAN_CXXFLAGS} ${DEBIAN_LDFLAGS}")
  else()
    message(WARNING "dpkg-buildflags not found: built without Debian's hardening flags")
  endif()
endif()
