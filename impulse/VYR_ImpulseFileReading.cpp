#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseRecordCoding.h"

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace ImpulseFormat;
using namespace ImpulseRecordCoding;

namespace
{
    // A damaged file may ask for far more sample storage than it holds. No
    // well-formed file needs more than its own size (every sample is stored in it),
    // so twice the file size plus a little room is refused only for damage.
    constexpr juce::int64 sampleStorageFloorBytes = 1 << 20;
    constexpr juce::int64 sampleStoragePerFileByte = 2;

    /** Makes the buffer at least channel + 1 channels wide and count samples long,
        keeping its samples; false when that would pass the storage limit. */
    bool growToHold (juce::AudioSampleBuffer& buffer, int channel, int count, juce::int64 limitBytes)
    {
        auto numChannels = juce::jmax ((juce::int64) buffer.getNumChannels(), (juce::int64) channel + 1);
        auto numSamples = juce::jmax (buffer.getNumSamples(), count);

        if (! fitsStorageLimit (numChannels, numSamples, limitBytes))
            return false;

        if (numChannels > buffer.getNumChannels())
            buffer.setSize ((int) numChannels, buffer.getNumSamples(), true, true);

        if (numSamples > buffer.getNumSamples())
            buffer.setSize (buffer.getNumChannels(), numSamples, true, true);

        return true;
    }

    juce::int64 storageLimitForFile (juce::int64 fileBytes)
    {
        return sampleStorageFloorBytes + sampleStoragePerFileByte * fileBytes;
    }

    /** An attribute's leading decimal number, 0 when it has none, as JUCE reads
        it. JUCE's own parser overflows an int on a long exponent, so the C library
        reads the number; only decimal characters reach it (no hex, no "inf"). */
    double readDoubleAttribute (const juce::XmlElement& element, const char* name)
    {
        auto text = element.getStringAttribute (name).trimStart().initialSectionContainingOnly ("+-.0123456789eE");
        return std::strtod (text.toRawUTF8(), nullptr);
    }

    double readSampleRateAtSinglePrecision (const juce::XmlElement& headerElement)
    {
        auto rate = readDoubleAttribute (headerElement, Attribute::sampleRate);
        constexpr double largestFloat = std::numeric_limits<float>::max();

        // Out-of-range doubles have no float value; a damaged file must not get that far.
        if (std::abs (rate) > largestFloat)
            rate = std::copysign (std::numeric_limits<double>::infinity(), rate);

        return (double) (float) rate;
    }

    std::optional<juce::int64> readBlockHeader (juce::InputStream& stream, juce::String* diagnostics)
    {
        auto tag = readString (stream);

        if (! tag.equalsIgnoreCase (blockTag))
        {
            if (diagnostics != nullptr)
                *diagnostics << Text::unknownTag << tag << "\n";

            return std::nullopt;
        }

        if (diagnostics != nullptr)
            *diagnostics << Text::readBlockTag;

        auto size = parseDigits (readString (stream));

        // A size beyond what the file still holds can only be damage: the record ends
        // the body like a size that is no number.
        auto remaining = stream.getNumBytesRemaining();

        if (! size.has_value() || (remaining >= 0 && *size > remaining))
            return std::nullopt;

        return (juce::int64) *size;
    }

    juce::String readPictureText (juce::InputStream& payload, juce::int64 payloadEnd)
    {
        if (! readString (payload, payloadEnd - payload.getPosition()).equalsIgnoreCase (pictureType))
            return {};

        return readString (payload, payloadEnd - payload.getPosition());
    }
}

//==============================================================================
bool VYR_ImpulseFile::loadImpulseFile (juce::String path)
{
    const juce::ScopedLock sl (lock);

    try
    {
        return readImpulseFile (path);
    }
    catch (const VyrMemoryException&) {}
    catch (const std::bad_alloc&) {}

    // The samples read so far may stand half-grown; the load counts as failed.
    return false;
}

bool VYR_ImpulseFile::readImpulseFile (const juce::String& path)
{
    log = {};
    lastError = {};

    juce::File file (path);

    if (! file.exists())
    {
        lastError = Text::fileNotFound + file.getFullPathName();
        return false;
    }

    // Unbuffered on purpose: the samples are read straight into the sample buffer.
    juce::FileInputStream stream (file);

    // A folder opens like a file here, and reads as empty.
    if (file.isDirectory() || stream.failedToOpen())
    {
        log << Text::noInputStream;
        return false;
    }

    log << Text::readHeader;

    auto newHeader = readImpulseHeaderXml (stream);

    if (newHeader == nullptr)
    {
        log << Text::parseError;
        return false;
    }

    header = std::move (newHeader);
    samples.reset();
    samples = std::make_unique<VYR_VyrSampleBuffer> (1, 0, readSampleRateAtSinglePrecision (*header));

    auto storageLimit = storageLimitForFile (stream.getTotalLength());

    if (readDoubleAttribute (*header, Attribute::version) > lastLegacyVersion)
    {
        log << Text::versionAbove20;
        readBlockBody (stream, storageLimit);
    }
    else
    {
        log << Text::compatibilityMode;
        readCompatibilityBody (stream, storageLimit);
    }

    log << Text::numChannels << samples->getNumChannels() << "\n"
        << Text::numSamples << samples->getNumSamples() << "\n";

    state = stateLoadedFromFile;
    return headerAgreesWithSamples();
}

void VYR_ImpulseFile::readBlockBody (juce::InputStream& stream, juce::int64 storageLimit)
{
    reserveForBlockBody (stream, storageLimit);

    while (! stream.isExhausted())
    {
        log << Text::position << stream.getPosition() << "\n";

        auto size = readBlockHeader (stream, &log);

        if (! size.has_value())
        {
            log << Text::cantOpenBlock;
            break;
        }

        auto payloadStart = stream.getPosition();
        auto payloadEnd = payloadStart + *size;
        auto type = readString (stream, *size);
        stream.setPosition (payloadStart);

        if (type.equalsIgnoreCase (audioDataType))
        {
            log << Text::readAudioData;
            readAudioData (*samples, stream, payloadEnd, isCrypted(), storageLimit);
        }
        else if (type.equalsIgnoreCase (pictureType))
        {
            log << Text::readPicture;
            picture = readPictureText (stream, payloadEnd);
        }
        else
        {
            log << Text::unknownBlock << type << "\n";
        }

        stream.setPosition (payloadEnd);
    }
}

void VYR_ImpulseFile::reserveForBlockBody (juce::InputStream& stream, juce::int64 storageLimit)
{
    // Growing the buffer record by record would copy every channel read so far;
    // a silent first walk over the record heads gives the final shape at once.
    auto bodyStart = stream.getPosition();
    juce::int64 numChannels = samples->getNumChannels();
    int numSamples = samples->getNumSamples();

    while (! stream.isExhausted())
    {
        auto size = readBlockHeader (stream, nullptr);

        if (! size.has_value())
            break;

        auto payloadEnd = stream.getPosition() + *size;
        auto audio = readAudioDataHeader (stream, payloadEnd);
        stream.setPosition (payloadEnd);

        if (! audio.has_value() || ! audio->numbersValid)
            continue;

        auto wantedChannels = juce::jmax (numChannels, (juce::int64) audio->channel + 1);
        auto wantedSamples = juce::jmax (numSamples, audio->count);

        if (fitsStorageLimit (wantedChannels, wantedSamples, storageLimit))
        {
            numChannels = wantedChannels;
            numSamples = wantedSamples;
        }
    }

    samples->setSize ((int) numChannels, numSamples, false, true);
    stream.setPosition (bodyStart);
}

void VYR_ImpulseFile::readCompatibilityBody (juce::InputStream& stream, juce::int64 storageLimit)
{
    while (! stream.isExhausted())
    {
        log << Text::position << stream.getPosition() << "\n";

        if (! readString (stream).equalsIgnoreCase (audioDataType))
            continue;

        log << Text::readAudioData;

        auto channel = parseLeadingInteger (readString (stream));
        auto count = juce::jmax ((juce::int64) 0, parseLeadingInteger (readString (stream)));

        if (count > std::numeric_limits<int>::max())
            continue;   // beyond any int: its words cannot be found, so only the item goes

        auto wordsStart = stream.getPosition();
        auto wordsEnd = wordsStart + juce::jmin (stream.getNumBytesRemaining(), count * (juce::int64) sizeof (float));

        // A negative channel has no place in the buffer; the item's words stay consumed.
        if (channel >= 0 && channel < std::numeric_limits<int>::max()
             && growToHold (*samples, (int) channel, (int) count, storageLimit))
            readSamples (stream, wordsEnd, samples->getWritePointer ((int) channel), (int) count, isCrypted());

        stream.setPosition (wordsEnd);
    }
}

bool VYR_ImpulseFile::headerAgreesWithSamples()
{
    auto* pool = header->getChildByName (Tag::samplePool);

    if (pool == nullptr)
    {
        log << Text::noSamplePool;
        return false;
    }

    if (! pool->hasAttribute (Attribute::number))
        return false;

    auto numChannels = parseLeadingInteger (pool->getStringAttribute (Attribute::number));

    if (numChannels != samples->getNumChannels())
    {
        log << Text::channelsInXml << numChannels << Text::channelsInBlocks
            << samples->getNumChannels() << Text::closingLine;
        return false;
    }

    bool agrees = true;

    for (auto* channel : pool->getChildWithTagNameIterator (Tag::sampleData))
    {
        auto numSamples = parseLeadingInteger (channel->getStringAttribute (Attribute::numSamples));

        if (numSamples != samples->getNumSamples())
        {
            log << Text::samplesInXml << numSamples << Text::samplesInBlocks
                << samples->getNumSamples() << Text::closingLine;
            agrees = false;
        }
    }

    return agrees;
}

//==============================================================================
// Single records

std::unique_ptr<juce::MemoryBlock> VYR_ImpulseFile::readBlock (juce::InputStream& stream)
{
    const juce::ScopedLock sl (lock);
    auto size = readBlockHeader (stream, &log);

    if (! size.has_value())
        return nullptr;

    // Grown as the data arrives, so that a stream of unknown length cannot make a
    // damaged size allocate more than the stream holds.
    auto payload = std::make_unique<juce::MemoryBlock>();
    juce::MemoryOutputStream collected (*payload, false);

    if (collected.writeFromInputStream (stream, *size) != *size)
        return nullptr;

    return payload;
}

juce::String VYR_ImpulseFile::getBlockType (const juce::MemoryBlock& payload)
{
    juce::MemoryInputStream stream (payload, false);
    return readString (stream);
}

juce::String VYR_ImpulseFile::readPictureBlock (const juce::MemoryBlock& payload)
{
    juce::MemoryInputStream stream (payload, false);
    return readPictureText (stream, (juce::int64) payload.getSize());
}

bool VYR_ImpulseFile::readAudioDataBlock (juce::AudioSampleBuffer* buffer, const juce::MemoryBlock& payload, bool crypted)
{
    const juce::ScopedLock sl (lock);
    jassert (buffer != nullptr);

    if (buffer == nullptr)
        return false;

    auto limit = sampleStorageBytes (buffer->getNumChannels(), buffer->getNumSamples())
               + storageLimitForFile ((juce::int64) payload.getSize());

    juce::MemoryInputStream stream (payload, false);
    return readAudioData (*buffer, stream, (juce::int64) payload.getSize(), crypted, limit);
}

bool VYR_ImpulseFile::readAudioData (juce::AudioSampleBuffer& buffer, juce::InputStream& payload,
                                     juce::int64 payloadEnd, bool crypted, juce::int64 storageLimit)
{
    auto audio = readAudioDataHeader (payload, payloadEnd);

    if (! audio.has_value())
        return false;

    log << Text::channelString << audio->channelText << "\n"
        << Text::countString << audio->countText << "\n";

    if (! audio->numbersValid || ! growToHold (buffer, audio->channel, audio->count, storageLimit))
        return false;

    if (auto* destination = buffer.getWritePointer (audio->channel))
        readSamples (payload, payloadEnd, destination, audio->count, crypted);

    return true;
}
