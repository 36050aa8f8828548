#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseRecordCoding.h"

#include <limits>

using namespace ImpulseFormat;
using namespace ImpulseRecordCoding;

//==============================================================================
bool VYR_ImpulseFile::save (juce::String path)
{
    const juce::ScopedLock sl (lock);

    juce::File target (path);

    if (! target.hasWriteAccess())
        return false;

    // A new target is written in place; an existing one only ever by one rename, so
    // that it is never missing nor cut short.
    auto written = target.getNonexistentSibling();
    bool saved = false;

    try
    {
        if (! codeHeaders())
        {
            lastError = Text::headerTooLarge + target.getFullPathName();
            return false;
        }

        saved = writeFile (written) && written.replaceFileIn (target);
    }
    catch (const std::bad_alloc&) {}

    if (! saved)
        written.deleteFile();

    return saved;
}

bool VYR_ImpulseFile::codeHeaders()
{
    header->setAttribute (Attribute::version, currentVersion);
    outerHeader->setAttribute (Attribute::version, currentVersion);

    auto headerText = createHeaderDocumentText (*header);

    if (headerText.getNumBytesAsUTF8() > (size_t) maxHeaderTextBytes)
        return false;

    outerHeader->setAttribute (Attribute::cfhData, encodeCfhData (headerText));
    return true;
}

bool VYR_ImpulseFile::writeFile (const juce::File& file)
{
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream (saveBufferSize));

    if (stream == nullptr || stream->failedToOpen())
        return false;

    bool ok = stream->writeString (createHeaderDocumentText (*outerHeader));

    if (ok && picture.isNotEmpty())
        ok = writeBlockHead (*stream, picturePayloadSize (picture)) && writePicturePayload (*stream, picture);

    ok = ok && writeAudioRecords (*stream);

    // A short write while the buffer is flushed sets no error status, so the size
    // on disk is what proves that everything arrived.
    auto expectedSize = stream->getPosition();
    stream->flush();
    ok = ok && stream->getStatus().wasOk();
    stream.reset();

    return ok && file.getSize() == expectedSize;
}

bool VYR_ImpulseFile::writeAudioRecords (juce::OutputStream& stream)
{
    if (state == stateEmpty)
    {
        for (int channel = 0; channel < maxAttachedChannels; ++channel)
            if (channelData[channel] != nullptr
                 && ! writeAudioDataRecord (stream, channelData[channel], channelLength[channel], channel))
                return false;

        return true;
    }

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
        writeAudioDataPayload (stream, sampleData, numSamples, channel, crypted);
    }

    return payload;
}

bool VYR_ImpulseFile::writeBlock (juce::OutputStream& stream, const juce::MemoryBlock& payload)
{
    return writeBlockHead (stream, (juce::int64) payload.getSize())
        && stream.write (payload.getData(), payload.getSize());
}
