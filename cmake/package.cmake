# The Debian package, made by CPack's DEB generator (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARVELO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reflection of a plane triangle in a line")
# Lines under 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Tarvelo shows the reflection of a plane triangle in a line, an axial
symmetry, for learning and teaching plane transformations. The triangle,
the part of the plane to show and two points of the axis are typed into a
control panel; the picture shows the coordinate axes with their ticks and
scale, the triangle, the axis and the mirrored triangle, computed with
homogeneous 3 x 3 matrices.
.
The picture can be saved and copied, and the points dragged to watch the
mirror image follow. The command tarvelo-render draws the same picture
without a window and prints its exact numbers.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TARVELO_MAINTAINER})
# The libraries come from dpkg-shlibdeps; the font the picture is drawn with is loaded by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Qt's own dialogs and buttons in the language the program speaks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
