# JUCE from Debian's juce-modules-source, compiled once into two static libraries:
#
#   juce_headless   core, data structures, events, audio basics and audio formats:
#                   everything the impulse-file library, the factory-file generator and
#                   their tests need;
#   juce_modules    juce_headless plus graphics and gui basics, for everything that draws.
#
# The split lets a cold build write the payload and compile the application and the
# tests while the large GUI modules are still compiling, instead of after them.
# Debian's JUCE builds none of its bundled third-party code, so the system codec,
# image and font libraries are linked here.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VYR_AUDIO_LIBS REQUIRED IMPORTED_TARGET zlib flac vorbis vorbisfile vorbisenc ogg)

set(VYR_JUCE_COMPILE_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_STANDALONE_APPLICATION=1
  JUCE_USE_XRANDR=1
  JUCE_USE_XINERAMA=1
  JUCE_USE_XCURSOR=1
  JUCE_USE_FONTCONFIG=1
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)

# Settings shared by both libraries: consumers see the module headers and the
# module-availability flags, but none of the module sources (those are compiled once, here).
function(vyr_juce_library target)
  cmake_parse_arguments(ARG "" "" "MODULES" ${ARGN})
  add_library(${target} STATIC)
  target_compile_definitions(${target} PUBLIC ${VYR_JUCE_COMPILE_DEFINITIONS})
  target_link_libraries(${target} PUBLIC juce::juce_recommended_config_flags)
  foreach(module ${ARG_MODULES})
    get_target_property(module_includes juce::${module} INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(${target} PUBLIC ${module_includes})
    target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
  endforeach()
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
  if(VYR_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Linking the module targets compiles them and the modules they depend on, all of
# which are headless here.
set(VYR_JUCE_HEADLESS_MODULES juce_core juce_data_structures juce_events juce_audio_basics juce_audio_formats)
vyr_juce_library(juce_headless MODULES ${VYR_JUCE_HEADLESS_MODULES})
list(TRANSFORM VYR_JUCE_HEADLESS_MODULES PREPEND juce:: OUTPUT_VARIABLE headless_module_targets)
target_link_libraries(juce_headless
  PRIVATE ${headless_module_targets}
  PUBLIC PkgConfig::VYR_AUDIO_LIBS)

if(VYR_WITH_GUI)
  pkg_check_modules(VYR_GUI_LIBS REQUIRED IMPORTED_TARGET libjpeg libpng freetype2 fontconfig)

  # Linking juce::juce_gui_basics would compile the headless modules a second time, so
  # this library takes the sources of its two modules alone, with the private flags
  # (LINUX, NDEBUG, ...) that JUCE gives every module through juce_core.
  set(VYR_JUCE_GUI_MODULES juce_graphics juce_gui_basics)
  vyr_juce_library(juce_modules MODULES ${VYR_JUCE_HEADLESS_MODULES} ${VYR_JUCE_GUI_MODULES})
  get_target_property(module_definitions juce_core INTERFACE_COMPILE_DEFINITIONS)
  target_compile_definitions(juce_modules PRIVATE ${module_definitions})
  foreach(module ${VYR_JUCE_GUI_MODULES})
    get_target_property(module_sources ${module} INTERFACE_SOURCES)
    target_sources(juce_modules PRIVATE ${module_sources})
  endforeach()
  target_link_libraries(juce_modules PUBLIC juce_headless PkgConfig::VYR_GUI_LIBS)
endif()
