# The JUCE modules are compiled once into vorna_juce; our JUCE-based libraries,
# tools, tests and the editor link it.
find_package (JUCE CONFIG REQUIRED)

add_library (vorna_juce STATIC)
target_link_libraries (vorna_juce
    PRIVATE juce::juce_core juce::juce_events juce::juce_data_structures
            juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
    PUBLIC juce::juce_recommended_config_flags juce::juce_recommended_warning_flags)
target_compile_definitions (vorna_juce PUBLIC
    JUCE_WEB_BROWSER=0 JUCE_USE_CURL=0 JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0 JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
target_compile_definitions (vorna_juce INTERFACE $<TARGET_PROPERTY:vorna_juce,COMPILE_DEFINITIONS>)
target_include_directories (vorna_juce INTERFACE $<TARGET_PROPERTY:vorna_juce,INCLUDE_DIRECTORIES>)
set_target_properties (vorna_juce PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

# ---- link: UDP, OSC messages, change queue, controller ---------------------
file (GLOB VORNA_LINK_SOURCES CONFIGURE_DEPENDS link/*.cpp)
list (REMOVE_ITEM VORNA_LINK_SOURCES ${VORNA_LINK_OSC_SOURCES})   # already in vorna_link_osc
if (VORNA_LINK_SOURCES)
    add_library (vorna_link STATIC ${VORNA_LINK_SOURCES})
    target_include_directories (vorna_link PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/link)
    target_link_libraries (vorna_link PUBLIC vorna_link_osc vorna_model vorna_juce)

    file (GLOB VORNA_LINK_TESTS CONFIGURE_DEPENDS tests/link/*.cpp)
    if (VORNA_LINK_TESTS)
        add_executable (vorna_link_tests ${VORNA_LINK_TESTS})
        target_link_libraries (vorna_link_tests PRIVATE vorna_link GTest::gtest GTest::gtest_main)
        # Opens sockets: run only inside the loopback-only namespace (tools/isolated-run).
        add_test (NAME link COMMAND vorna_link_tests)
    endif()
endif()

# ---- app: controls, look and feel, meters, application shell ---------------
file (GLOB VORNA_APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
if (VORNA_APP_SOURCES)
    add_library (vorna_app STATIC ${VORNA_APP_SOURCES})
    target_include_directories (vorna_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries (vorna_app PUBLIC vorna_model vorna_juce)
    # The packaged JUCE decodes images with the system libpng and libjpeg.
    if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries (vorna_app PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()

    # One of each control on a window; "--snapshot FILE.png" writes a picture and quits.
    add_executable (vorna_gallery app/gallery/GalleryMain.cpp)
    target_link_libraries (vorna_gallery PRIVATE vorna_app)

    file (GLOB VORNA_APP_TESTS CONFIGURE_DEPENDS tests/app/*.cpp)
    if (VORNA_APP_TESTS)
        add_executable (vorna_app_tests ${VORNA_APP_TESTS})
        target_link_libraries (vorna_app_tests PRIVATE vorna_app GTest::gtest)
        # Needs a display: run under xvfb-run (inside the loopback-only namespace).
        add_test (NAME app COMMAND xvfb-run -a $<TARGET_FILE:vorna_app_tests>)
    endif()
endif()

# ---- vorna-cli: the controller and queue without a window ------------------
file (GLOB VORNA_CLI_SOURCES CONFIGURE_DEPENDS tools/cli/*.cpp)
if (VORNA_CLI_SOURCES AND TARGET vorna_link)
    add_executable (vorna-cli ${VORNA_CLI_SOURCES})
    target_link_libraries (vorna-cli PRIVATE vorna_link)

    # The controller's end-to-end tests run the tool and the simulated mixer.
    if (TARGET vorna_link_tests AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/sim/CMakeLists.txt)
        target_compile_definitions (vorna_link_tests PRIVATE
            VORNA_CLI_PROGRAM="$<TARGET_FILE:vorna-cli>"
            VORNA_SIM_PROGRAM="$<TARGET_FILE:vorna-mixer-sim>")
        add_dependencies (vorna_link_tests vorna-cli vorna-mixer-sim)
    endif()

    # A full pull against the simulated mixer beside a bare request/response loop.
    if (VORNA_BENCH AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/link_sync.cpp)
        add_executable (vorna_link_bench bench/link_sync.cpp)
        target_link_libraries (vorna_link_bench PRIVATE vorna_link benchmark::benchmark)
        target_compile_definitions (vorna_link_bench PRIVATE VORNA_SIM_PROGRAM="$<TARGET_FILE:vorna-mixer-sim>")
        add_dependencies (vorna_link_bench vorna-mixer-sim)
    endif()
endif()

# ---- files: scene and preset files, built-in presets -----------------------
file (GLOB VORNA_FILES_SOURCES CONFIGURE_DEPENDS files/*.cpp)
if (VORNA_FILES_SOURCES AND TARGET vorna_link)
    add_library (vorna_files STATIC ${VORNA_FILES_SOURCES})
    target_include_directories (vorna_files PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/files)
    target_link_libraries (vorna_files PUBLIC vorna_link)
    # The packaged JUCE decodes images with the system libpng and libjpeg.
    if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries (vorna_files PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()

    # "scene save" and "scene load" of the command-line tool use these files.
    if (TARGET vorna-cli)
        target_link_libraries (vorna-cli PRIVATE vorna_files)
    endif()

    file (GLOB VORNA_FILES_TESTS CONFIGURE_DEPENDS tests/files/*.cpp)
    if (VORNA_FILES_TESTS)
        add_executable (vorna_files_tests ${VORNA_FILES_TESTS})
        target_link_libraries (vorna_files_tests PRIVATE vorna_files GTest::gtest GTest::gtest_main)
        # Files in a temporary folder only, no sockets.
        add_test (NAME files COMMAND vorna_files_tests)
    endif()
endif()

