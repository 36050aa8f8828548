/*
 * Saves the object as a file. codeHeaders stamps the current version on both headers and packs the
 * inner header's text into the outer header's cfh_data. writeContent then writes the outer header
 * text, an optional PICTURE record and one AUDIODATA record per channel. save runs these steps
 * under the lock and writes through CheckedFileWriter into a sibling that does not exist yet. The
 * single-record functions build the same payloads into memory blocks, or write a block head in
 * front of a given payload.
 */
#include "VYR_ImpulseFile.h"
#include "CheckedFileWriter.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseRecordCoding.h"

#include <limits>

using namespace ImpulseFormat;
using namespace ImpulseRecordCoding;

namespace
{
    // Why a save failed, each with the target's path.
    constexpr const char* noWriteAccess = "No write access: ";
    constexpr const char* outOfMemory = "Out of memory while saving: ";
    constexpr const char* cannotSave = "Cannot save ";
}

//==============================================================================
bool VYR_ImpulseFile::save (juce::String path)
{
    const juce::ScopedLock sl (lock);

    juce::File target (path);

    // Checked before any header is coded, so a target without write access leaves both headers
    // untouched.
    if (! target.hasWriteAccess())
    {
        lastError = noWriteAccess + target.getFullPathName();
        return false;
    }

    // A new target is written in place; an existing one only ever by one rename, so
    // that it is never missing nor cut short.
    try
    {
        // codeHeaders sets the version on header and outerHeader even when it then refuses the
        // header or the write fails.
        if (! codeHeaders())
        {
            lastError = Text::headerTooLarge + target.getFullPathName();
            return false;
        }

        juce::String failure;

        if (CheckedFileWriter::writeThenRename (target.getNonexistentSibling(), target,
                                                [this] (juce::OutputStream& stream) { return writeContent (stream); },
                                                saveBufferSize, &failure))
            return true;

        lastError = cannotSave + target.getFullPathName() + ": " + failure;
    }
    catch (const std::bad_alloc&)
    {
        lastError = outOfMemory + target.getFullPathName();
    }

    return false;
}

bool VYR_ImpulseFile::codeHeaders()
{
    // This is the version the loader compares with lastLegacyVersion: 2.1 is above 2.0, so the
    // file is read block by block, not in compatibility mode.
    header->setAttribute (Attribute::version, currentVersion);
    outerHeader->setAttribute (Attribute::version, currentVersion);

    auto headerText = createHeaderDocumentText (*header);

    // The bound counts UTF-8 bytes, not characters: 40 million two-byte characters make 80 MB,
    // which passes the 67,108,864-byte limit and is refused.
    if (headerText.getNumBytesAsUTF8() > (size_t) maxHeaderTextBytes)
        return false;

    outerHeader->setAttribute (Attribute::cfhData, encodeCfhData (headerText));
    return true;
}

bool VYR_ImpulseFile::writeContent (juce::OutputStream& stream)
{
    // Each step runs only if the one before it succeeded: the outer header text, then a PICTURE
    // record when picture text is set, then the audio records.
    bool ok = stream.writeString (createHeaderDocumentText (*outerHeader));

    if (ok && picture.isNotEmpty())
        ok = writeBlockHead (stream, picturePayloadSize (picture)) && writePicturePayload (stream, picture);

    return ok && writeAudioRecords (stream);
}

bool VYR_ImpulseFile::writeAudioRecords (juce::OutputStream& stream)
{
    // With no loaded or imported samples, the channels attached by pointer are written instead,
    // and null slots are skipped, so the written channel numbers may have gaps.
    if (state == stateEmpty)
    {
        for (int channel = 0; channel < maxAttachedChannels; ++channel)
            if (channelData[channel] != nullptr
                 && ! writeAudioDataRecord (stream, channelData[channel], channelLength[channel], channel))
                return false;

        return true;
    }

    // Otherwise each channel is written at the buffer's full length; with no buffer at all, no
    // audio record is written and the step still succeeds.
    if (samples != nullptr)
        for (int channel = 0; channel < samples->getNumChannels(); ++channel)
            if (! writeAudioDataRecord (stream, samples->getReadPointer (channel), samples->getNumSamples(), channel))
                return false;

    return true;
}

bool VYR_ImpulseFile::writeAudioDataRecord (juce::OutputStream& stream, const float* sampleData, int numSamples, int channel)
{
    // Written straight into the stream: the bytes of createAudioDataBlock, without
    // a copy of the whole channel.
    auto payloadSize = audioDataPayloadSize (channel, numSamples);

    // For example, 536,870,912 samples at four bytes each already make 2,147,483,648 bytes, one
    // more than an int holds.
    if (payloadSize > std::numeric_limits<int>::max())
        return false;   // no size string of the format can state it

    return writeBlockHead (stream, payloadSize)
        && writeAudioDataPayload (stream, sampleData, numSamples, channel, isCrypted());
}

//==============================================================================
// Single records: the codec above, one record at a time.

std::unique_ptr<juce::MemoryBlock> VYR_ImpulseFile::createPictureBlock (const juce::String& pictureText)
{
    auto payload = std::make_unique<juce::MemoryBlock>();

    {
        juce::MemoryOutputStream stream (*payload, false);
        // Preallocated to the exact payload size so the block does not regrow; the inner scope
        // destroys the stream before the block is returned.
        stream.preallocate ((size_t) picturePayloadSize (pictureText));
        writePicturePayload (stream, pictureText);
    }

    return payload;
}

std::unique_ptr<juce::MemoryBlock> VYR_ImpulseFile::createAudioDataBlock (const float* sampleData, int numSamples, int channel, bool crypted)
{
    auto payload = std::make_unique<juce::MemoryBlock>();

    {
        juce::MemoryOutputStream stream (*payload, false);
        stream.preallocate ((size_t) audioDataPayloadSize (channel, numSamples));
        // The same payload bytes that writeAudioDataRecord streams into a file, here coded with
        // the caller's crypted flag.
        writeAudioDataPayload (stream, sampleData, numSamples, channel, crypted);
    }

    return payload;
}

bool VYR_ImpulseFile::writeBlock (juce::OutputStream& stream, const juce::MemoryBlock& payload)
{
    // The head states the payload's byte count and the bytes follow unchanged, which is the layout
    // readBlock expects.
    return writeBlockHead (stream, (juce::int64) payload.getSize())
        && stream.write (payload.getData(), payload.getSize());
}
