# Strict warnings for the project's own code only (never for JUCE's sources).
add_library(vyr_warnings INTERFACE)
target_compile_options(vyr_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
  $<$<BOOL:${VYR_WARNINGS_AS_ERRORS}>:-Werror>)
