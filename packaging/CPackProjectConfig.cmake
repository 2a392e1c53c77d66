# Read by cpack for each package it makes. The /usr prefix is for the Debian
# package only: the source archive holds the sources at its top.
if(CPACK_INSTALLED_DIRECTORIES)
  unset(CPACK_PACKAGING_INSTALL_PREFIX)
endif()
