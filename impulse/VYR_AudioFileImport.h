#pragma once

#include "VYR_VyrSampleBuffer.h"

#include <memory>

/** Reads a whole audio file (WAV, AIFF, FLAC, Ogg Vorbis) into a new buffer; null
    when no format reads it or it holds no sample frame. Throws VyrMemoryException
    or std::bad_alloc when the samples do not fit in memory. */
std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path);
