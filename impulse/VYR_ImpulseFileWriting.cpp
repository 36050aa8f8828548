#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseRecordCoding.h"

#include <limits>

using namespace ImpulseFormat;
using namespace ImpulseRecordCoding;

namespace
{
    // Samples are coded into this many bytes at a time on their way to the file.
    constexpr int encodeChunkSamples = 16384;

    bool writeBlockHeader (juce::OutputStream& stream, juce::int64 payloadSize)
    {
        return stream.writeString (blockTag) && stream.writeString (juce::String (payloadSize));
    }
}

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
        if (auto record = createPictureBlock (picture))
            ok = writeBlock (*stream, *record);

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
    // Written straight into the stream, in small coded pieces where needed: the
    // bytes are those of createAudioDataBlock, without a copy of the whole channel.
    auto count = juce::jmax (0, numSamples);
    auto prefix = createAudioDataPrefix (channel, numSamples);
    auto payloadSize = (juce::int64) prefix.getSize() + (juce::int64) count * (juce::int64) sizeof (float);

    if (payloadSize > std::numeric_limits<int>::max())
        return false;   // no size string of the format can state it

    if (! writeBlockHeader (stream, payloadSize) || ! stream.write (prefix.getData(), prefix.getSize()))
        return false;

    const bool crypted = isCrypted();

    // Plain samples on a little-endian machine are already the words of the file.
    if (! crypted && ! juce::ByteOrder::isBigEndian())
        return count == 0 || stream.write (sampleData, (size_t) count * sizeof (float));

    char chunk[encodeChunkSamples * sizeof (float)];

    for (int start = 0; start < count; start += encodeChunkSamples)
    {
        auto chunkSamples = juce::jmin (encodeChunkSamples, count - start);
        encodeSamples (sampleData + start, chunkSamples, crypted, chunk);

        if (! stream.write (chunk, (size_t) chunkSamples * sizeof (float)))
            return false;
    }

    return true;
}

//==============================================================================
// Single records

std::unique_ptr<juce::MemoryBlock> VYR_ImpulseFile::createPictureBlock (const juce::String& pictureText)
{
    juce::MemoryOutputStream payload (pictureBlockCapacity);
    payload.writeString (pictureType);
    payload.writeString (pictureText);
    return std::make_unique<juce::MemoryBlock> (payload.getData(), payload.getDataSize());
}

std::unique_ptr<juce::MemoryBlock> VYR_ImpulseFile::createAudioDataBlock (const float* sampleData, int numSamples, int channel, bool crypted)
{
    auto count = juce::jmax (0, numSamples);
    auto payload = std::make_unique<juce::MemoryBlock> (createAudioDataPrefix (channel, numSamples));
    auto prefixSize = payload->getSize();

    payload->setSize (prefixSize + (size_t) count * sizeof (float));
    encodeSamples (sampleData, count, crypted, static_cast<char*> (payload->getData()) + prefixSize);
    return payload;
}

bool VYR_ImpulseFile::writeBlock (juce::OutputStream& stream, const juce::MemoryBlock& payload)
{
    return writeBlockHeader (stream, (juce::int64) payload.getSize())
        && stream.write (payload.getData(), payload.getSize());
}
