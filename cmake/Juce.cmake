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
# The packaged JUCE decodes images with the system libpng/libjpeg.
if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries (vorna_juce PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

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

    # A whole scene through the running change queue as one text job.
    if (VORNA_BENCH AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/link_scene_job.cpp)
        add_executable (vorna_scene_job_bench bench/link_scene_job.cpp)
        target_link_libraries (vorna_scene_job_bench PRIVATE vorna_link benchmark::benchmark)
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

# ---- the editor: application shell, views, vorna-edit ----------------------
# The shell's files live in app/ beside the controls but need the link layer,
# the files and the views, which themselves build on the controls; they are
# taken out of vorna_app into vorna_shell so that no library depends on itself.
set (VORNA_SHELL_FILES
    MainApplication MainWindow MainContentComponent MainContentViewport MainCommandManager
    MainStateFile WindowRegistry UtilityWindows GuiPrompter SyncProgressWindow PresetFileChooser)
set (VORNA_SHELL_SOURCES)
foreach (name ${VORNA_SHELL_FILES})
    if (EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/app/${name}.cpp)
        list (APPEND VORNA_SHELL_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/${name}.cpp)
    endif()
endforeach()

if (TARGET vorna_app AND TARGET vorna_files AND VORNA_SHELL_SOURCES)
    get_target_property (VORNA_APP_KEPT vorna_app SOURCES)
    list (REMOVE_ITEM VORNA_APP_KEPT ${VORNA_SHELL_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/app/Main.cpp)
    set_property (TARGET vorna_app PROPERTY SOURCES ${VORNA_APP_KEPT})

    # Pages and sections of the windows (placeholders until their own parts land).
    file (GLOB_RECURSE VORNA_VIEW_SOURCES CONFIGURE_DEPENDS views/*.cpp)
    add_library (vorna_views STATIC ${VORNA_VIEW_SOURCES})
    target_include_directories (vorna_views PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries (vorna_views PUBLIC vorna_app vorna_files vorna_link)

    add_library (vorna_shell STATIC ${VORNA_SHELL_SOURCES})
    target_include_directories (vorna_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries (vorna_shell PUBLIC vorna_views vorna_app vorna_files vorna_link vorna_juce)
    # The image decoders after the JUCE library that uses them.
    if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries (vorna_shell PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    target_compile_options (vorna_shell PRIVATE -Wall -Wextra)

    add_executable (vorna-edit app/Main.cpp)
    target_link_libraries (vorna-edit PRIVATE vorna_shell)

    # Shell tests: the main window, the window registry, start-up and shut-down,
    # the connection to the simulated mixer. Needs a display and opens sockets:
    # run under xvfb-run inside the loopback-only namespace.
    file (GLOB VORNA_SHELL_TESTS CONFIGURE_DEPENDS tests/views/*.cpp)
    if (VORNA_SHELL_TESTS)
        add_executable (vorna_shell_tests ${VORNA_SHELL_TESTS})
        target_link_libraries (vorna_shell_tests PRIVATE vorna_shell GTest::gtest)
        if (EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/sim/CMakeLists.txt)
            target_compile_definitions (vorna_shell_tests PRIVATE
                VORNA_SIM_PROGRAM="$<TARGET_FILE:vorna-mixer-sim>"
                VORNA_EDIT_PROGRAM="$<TARGET_FILE:vorna-edit>")
            # The mixer-page tests also run vorna-cli as a second client.
            add_dependencies (vorna_shell_tests vorna-mixer-sim vorna-edit vorna-cli)
        endif()
        add_test (NAME shell COMMAND xvfb-run -a $<TARGET_FILE:vorna_shell_tests>)
    endif()

    # Start-up time to the first painted main window and resident memory.
    if (VORNA_BENCH AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/shell_startup.cpp)
        add_executable (vorna_shell_bench bench/shell_startup.cpp)
        target_link_libraries (vorna_shell_bench PRIVATE vorna_shell benchmark::benchmark)
        target_compile_definitions (vorna_shell_bench PRIVATE
            VORNA_SIM_PROGRAM="$<TARGET_FILE:vorna-mixer-sim>"
            VORNA_EDIT_PROGRAM="$<TARGET_FILE:vorna-edit>")
        add_dependencies (vorna_shell_bench vorna-mixer-sim vorna-edit)
    endif()
endif()

# ---- GUI benchmark of the meter page (opens a window: run under xvfb-run)
if (VORNA_BENCH AND TARGET vorna_app AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/meter_gui.cpp)
    add_executable (vorna_meter_bench bench/meter_gui.cpp)
    target_link_libraries (vorna_meter_bench PRIVATE vorna_app vorna_link benchmark::benchmark)
endif()

# ---- idle cost of the link threads against the simulated mixer (opens sockets: run in tools/isolated-run)
if (VORNA_BENCH AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/link_idle.cpp)
    add_executable (vorna_link_idle_bench bench/link_idle.cpp)
    target_link_libraries (vorna_link_idle_bench PRIVATE vorna_link benchmark::benchmark)
    target_compile_definitions (vorna_link_idle_bench PRIVATE VORNA_SIM_PROGRAM="$<TARGET_FILE:vorna-mixer-sim>")
    add_dependencies (vorna_link_idle_bench vorna-mixer-sim)
endif()

# ---- GUI benchmark of the mixer page (opens a window: run under xvfb-run)
if (VORNA_BENCH AND TARGET vorna_views AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/mixer_gui.cpp)
    add_executable (vorna_mixer_bench bench/mixer_gui.cpp)
    target_link_libraries (vorna_mixer_bench PRIVATE vorna_views vorna_app vorna_files vorna_link benchmark::benchmark)
endif()

# ---- time to compute and paint the equaliser response (paints into images: run under xvfb-run)
if (VORNA_BENCH AND TARGET vorna_views AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/channel_graphs.cpp)
    add_executable (vorna_graphs_bench bench/channel_graphs.cpp)
    target_link_libraries (vorna_graphs_bench PRIVATE vorna_views vorna_app vorna_files vorna_link benchmark::benchmark)
endif()
