# JUCE from Debian's juce-modules-source, compiled once into `juce_modules` and
# linked by every target of the project. Debian's JUCE builds none of its bundled
# third-party code, so the system codec and image libraries are linked here.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VYR_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
  zlib flac vorbis vorbisfile vorbisenc ogg libjpeg libpng freetype2 fontconfig)

# The impulse-file library needs only the audio modules; the sanitizer build, which
# tests that library alone, is spared compiling the GUI modules under ASan.
set(VYR_JUCE_MODULES juce_core juce_data_structures juce_events juce_audio_basics juce_audio_formats)
if(VYR_WITH_GUI)
  list(APPEND VYR_JUCE_MODULES juce_graphics juce_gui_basics)
endif()
list(TRANSFORM VYR_JUCE_MODULES PREPEND juce:: OUTPUT_VARIABLE VYR_JUCE_MODULE_TARGETS)

add_library(juce_modules STATIC)
target_link_libraries(juce_modules
  PRIVATE
    ${VYR_JUCE_MODULE_TARGETS}
  PUBLIC
    juce::juce_recommended_config_flags
    PkgConfig::VYR_SYSTEM_LIBS)

target_compile_definitions(juce_modules
  PUBLIC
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

# Consumers see the module headers and the module-availability flags, but none of
# the module sources (those are compiled once, here).
foreach(module ${VYR_JUCE_MODULES})
  get_target_property(module_includes juce::${module} INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(juce_modules PUBLIC ${module_includes})
  target_compile_definitions(juce_modules PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

set_target_properties(juce_modules PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  VISIBILITY_INLINES_HIDDEN ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden)

if(VYR_SANITIZE)
  target_compile_options(juce_modules PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(juce_modules PUBLIC -fsanitize=address,undefined)
endif()
