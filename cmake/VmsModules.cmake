# Helpers shared by every module, stand-in and test folder.

# vms_add_module(NAME [DEPS lib...] [PRIVATE_DIRS subfolder...])
# A shared library of every source below the calling folder (shared so that
# the many test programs do not each carry a copy of the whole client). The folder's
# root is the module's public surface: modules linking it include from there
# only. PRIVATE_DIRS are subfolders whose headers the module keeps to itself.
function(vms_add_module NAME)
    cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DIRS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    # A folder's main.cpp is its program, not part of its library.
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    add_library(${NAME} SHARED ${srcs})
    target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    set(private_dirs)
    foreach(d ${M_PRIVATE_DIRS})
        list(APPEND private_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    endforeach()
    target_include_directories(${NAME} PRIVATE ${private_dirs})
    set_target_properties(${NAME} PROPERTIES VMS_PRIVATE_DIRS "${private_dirs}")
    target_link_libraries(${NAME} PUBLIC ${M_DEPS})
    # What the module-rules check reads (vms_write_module_rules).
    set_property(GLOBAL APPEND PROPERTY VMS_MODULE_ORDER ${NAME})
    set_property(GLOBAL PROPERTY VMS_MODULE_${NAME}_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL PROPERTY VMS_MODULE_${NAME}_DEPS "${M_DEPS}")
    set_property(GLOBAL PROPERTY VMS_MODULE_${NAME}_PRIVATE "${M_PRIVATE_DIRS}")
endfunction()

# vms_write_module_rules(FILE): writes the modules in the order they were
# added (the order they build on each other), each one's folder, DEPS and
# PRIVATE_DIRS, for cmake/CheckModuleRules.cmake.
function(vms_write_module_rules FILE)
    get_property(order GLOBAL PROPERTY VMS_MODULE_ORDER)
    set(text "# Written at configure time by vms_write_module_rules.\n")
    string(APPEND text "set(VMS_RULE_MODULES \"${order}\")\n")
    foreach(m ${order})
        get_property(dir GLOBAL PROPERTY VMS_MODULE_${m}_DIR)
        get_property(deps GLOBAL PROPERTY VMS_MODULE_${m}_DEPS)
        get_property(private GLOBAL PROPERTY VMS_MODULE_${m}_PRIVATE)
        string(APPEND text "set(VMS_RULE_${m}_DIR \"${dir}\")\n")
        string(APPEND text "set(VMS_RULE_${m}_DEPS \"${deps}\")\n")
        string(APPEND text "set(VMS_RULE_${m}_PRIVATE \"${private}\")\n")
    endforeach()
    file(WRITE ${FILE} "${text}")
endfunction()

# vms_test_sees_internals(TARGET module...): a white-box test includes the
# modules' private headers too.
function(vms_test_sees_internals TARGET)
    foreach(m ${ARGN})
        if(TARGET ${m})
            get_target_property(dirs ${m} VMS_PRIVATE_DIRS)
            if(dirs)
                target_include_directories(${TARGET} PRIVATE ${dirs})
            endif()
        endif()
    endforeach()
endfunction()

# A private runtime folder for headless Qt runs (Qt wants it mode 0700).
set(VMS_XDG_RUNTIME ${CMAKE_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${VMS_XDG_RUNTIME})
file(CHMOD ${VMS_XDG_RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Leaks are reported; tests/lsan.supp names only what Qt and the system
# libraries keep for the life of the process. Thread-local storage is not
# scanned: this compiler's leak checker now and then reads a dynamic TLS block
# of the main thread with a made-up range and dies at exit after every test
# passed. Not scanning it hides no leak (a block held only there is reported);
# what the system libraries keep there is named in tests/lsan.supp.
set(VMS_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    SDL_AUDIODRIVER=dummy
    XDG_RUNTIME_DIR=${VMS_XDG_RUNTIME}
    ASAN_OPTIONS=detect_leaks=1
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:use_tls=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

# vms_add_test(NAME SOURCES src... LIBS lib... [TIMEOUT s])
function(vms_add_test NAME)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${NAME} ${T_SOURCES})
    target_sources(${NAME} PRIVATE $<TARGET_OBJECTS:vms_test_exit>)
    target_link_libraries(${NAME} PRIVATE Qt5::Test ${T_LIBS})
    # Tests see the internals of the modules they test.
    vms_test_sees_internals(${NAME} ${T_LIBS})
    target_compile_definitions(${NAME} PRIVATE VMS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_test(NAME ${NAME} COMMAND ${NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "${VMS_TEST_ENV}" TIMEOUT ${T_TIMEOUT})
endfunction()

# vms_add_tests_in_dir(LIBS lib...): one test program per tst_*.cpp of the folder.
function(vms_add_tests_in_dir)
    cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(t ${tests})
        get_filename_component(n ${t} NAME_WE)
        vms_add_test(${n} SOURCES ${t} LIBS ${T_LIBS})
    endforeach()
endfunction()
