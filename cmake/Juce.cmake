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
