#pragma once

#include "VYR_VyrSampleBuffer.h"

#include <memory>

/** Reads a whole audio file (WAV, AIFF, FLAC, Ogg Vorbis) into a new buffer, as
    long as the file declares, up to 2147483646 samples per channel. Only a regular
    file is opened, and opening never blocks.

    Null when no format reads it, when it holds no sample frame, when a read fails
    (the file was cut meanwhile, say), when the file holds fewer frames than it
    declares, or when the samples would need more than the machine's memory. Memory
    grows with the frames actually decoded, not with the length the file claims.
    Throws VyrMemoryException or std::bad_alloc when an allocation fails. */
std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path);

/** As above; when the file cannot be opened at all (not a regular file, no access),
    `error` tells why, with the file's full path, and is empty otherwise. */
std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path, juce::String& error);
