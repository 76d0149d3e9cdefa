# Qwt (the plotting library of the home page's alarm chart) as the imported
# target Qwt::Qwt. Debian ships neither a CMake config for it nor a usable
# pkg-config file (that one requires Qt5OpenGL), so header and library are
# looked up directly; the library sits outside the multiarch folder.
if(NOT TARGET Qwt::Qwt)
    find_path(QWT_INCLUDE_DIR qwt_plot.h PATH_SUFFIXES qwt qwt-qt5)
    find_library(QWT_LIBRARY NAMES qwt-qt5)
    include(FindPackageHandleStandardArgs)
    find_package_handle_standard_args(QwtLocal REQUIRED_VARS QWT_LIBRARY QWT_INCLUDE_DIR)
    mark_as_advanced(QWT_INCLUDE_DIR QWT_LIBRARY)
    if(QwtLocal_FOUND)
        add_library(Qwt::Qwt UNKNOWN IMPORTED)
        set_target_properties(Qwt::Qwt PROPERTIES
            IMPORTED_LOCATION "${QWT_LIBRARY}"
            INTERFACE_INCLUDE_DIRECTORIES "${QWT_INCLUDE_DIR}"
            INTERFACE_LINK_LIBRARIES "Qt5::Widgets")
    endif()
endif()
