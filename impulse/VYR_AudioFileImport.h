#pragma once

#include "VYR_VyrSampleBuffer.h"

#include <memory>

/** Reads a whole audio file (WAV, AIFF, FLAC, Ogg Vorbis) into a new buffer, as
    long as the file declares, up to 2147483646 samples per channel. Null when no
    format reads it, when it holds no sample frame, when an uncompressed file
    declares more frames than its bytes carry, or when the samples would need more
    than the machine's memory. Throws VyrMemoryException or std::bad_alloc when a
    smaller allocation fails. */
std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path);
