#pragma once

#include <juce_core/juce_core.h>

/**
    The shell command that runs `command` under strace with the given options. LeakSanitizer
    cannot work under ptrace, so a sanitized program runs there without it; the rest of ASan
    and UBSan stays on, and an unsanitized program ignores the setting.
*/
inline juce::String underStrace (const juce::String& straceOptions, const juce::String& command)
{
    return "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace " + straceOptions + " " + command;
}
