# JUCE in two libraries, compiled once per build tree:
#   vorna_juce_core  juce_core and juce_events: threads, sockets, files, messages.
#                    link/, files/, vorna-cli and their tests need no more.
#   vorna_juce_gui   juce_data_structures, juce_graphics, juce_gui_basics and
#                    juce_gui_extra on top of it, for controls, views and the shell.
find_package (JUCE CONFIG REQUIRED)

add_library (vorna_juce_core STATIC)
target_link_libraries (vorna_juce_core
    PRIVATE juce::juce_core juce::juce_events
    PUBLIC juce::juce_recommended_config_flags juce::juce_recommended_warning_flags)
target_compile_definitions (vorna_juce_core PUBLIC
    JUCE_WEB_BROWSER=0 JUCE_USE_CURL=0 JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0 JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
# Users see the modules' headers and definitions without compiling the modules again.
target_compile_definitions (vorna_juce_core INTERFACE $<TARGET_PROPERTY:vorna_juce_core,COMPILE_DEFINITIONS>)
target_include_directories (vorna_juce_core INTERFACE $<TARGET_PROPERTY:vorna_juce_core,INCLUDE_DIRECTORIES>)
set_target_properties (vorna_juce_core PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

# The GUI modules are added by their sources: linking their JUCE targets would
# compile juce_core and juce_events a second time.
add_library (vorna_juce_gui STATIC)
foreach (module juce_data_structures juce_graphics juce_gui_basics juce_gui_extra)
    get_target_property (sources juce::${module} INTERFACE_SOURCES)
    target_sources (vorna_juce_gui PRIVATE ${sources})
    target_compile_definitions (vorna_juce_gui PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_link_libraries (vorna_juce_gui PUBLIC vorna_juce_core juce::pkgconfig_juce_graphics_LINUX_DEPS)
# The packaged JUCE decodes images with the system libpng and libjpeg.
if (TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries (vorna_juce_gui PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
set_target_properties (vorna_juce_gui PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
