# The Debian package, built by `make package` (cpack -G DEB in the build folder).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "trickdoor")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Nubo Games")
set(CPACK_PACKAGE_CONTACT "Trick Door developers <dev@trickdoor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Trick Door is a small 2D puzzle platformer. Steer the character \
through fifty short levels; in each the way to the door is a trick: a wall that moves when you tap \
it, controls that swap, a door that only opens with the sound off. In English, Simplified and \
Traditional Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")          # trickdoor_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries the game links, read off the executable by dpkg-shlibdeps ...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ... and what it opens at run time that no library names: the lettering's font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")

include(CPack)
