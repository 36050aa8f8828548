#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseByteReader.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseRecordCoding.h"
#include "RegularFileInputStream.h"

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace ImpulseFormat;
using namespace ImpulseRecordCoding;

namespace
{
    // A damaged file may ask for far more sample storage than it holds. No
    // well-formed file needs more than its own size (every sample is stored in it),
    // so twice the file size plus a little room is refused only for damage.
    constexpr juce::int64 sampleStorageFloorBytes = 1 << 20;
    constexpr juce::int64 sampleStoragePerFileByte = 2;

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

    /** Takes a string and tells whether it is the tag of an audio item. A damaged
        body may hold a string at every byte: one shorter than the tag cannot equal
        it in any case, and is passed over without being decoded. */
    bool isAudioDataTag (ImpulseByteReader& reader)
    {
        static const auto tagBytes = std::strlen (audioDataType);
        size_t length = 0;
        auto* text = reader.takeString (unbounded, length);

        return length >= tagBytes && stringFromBytes (text, length).equalsIgnoreCase (audioDataType);
    }

    struct Shape
    {
        int numChannels = 1, numSamples = 0;
    };

    /** The shape that the header's sample pool states, which is the shape of the
        samples of every file that loads; nothing when the pool states no shape. */
    std::optional<Shape> announcedShape (const juce::XmlElement& headerElement)
    {
        auto* pool = headerElement.getChildByName (Tag::samplePool);

        if (pool == nullptr)
            return std::nullopt;

        auto numChannels = parseLeadingInteger (pool->getStringAttribute (Attribute::number));
        juce::int64 numSamples = 0;

        for (auto* channel : pool->getChildWithTagNameIterator (Tag::sampleData))
            numSamples = juce::jmax (numSamples, parseLeadingInteger (channel->getStringAttribute (Attribute::numSamples)));

        constexpr juce::int64 largestInt = std::numeric_limits<int>::max();

        if (numChannels < 1 || numChannels > largestInt || numSamples > largestInt)
            return std::nullopt;

        return Shape { (int) numChannels, (int) numSamples };
    }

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
}

//==============================================================================
/** The samples of one load. They end as growing the buffer record by record,
    clearing what it adds, would leave them; but the buffer is allocated once, in
    the shape that the header states, and not cleared, since the records overwrite
    it. Only what no record wrote is set to 0.0, at the end. A record beyond that
    shape still grows the buffer. */
class VYR_ImpulseFile::LoadedSamples final
{
public:
    LoadedSamples (juce::AudioSampleBuffer& samplesToFill, std::optional<Shape> announced, juce::int64 storageLimit)
        : buffer (samplesToFill), limit (storageLimit)
    {
        jassert (buffer.getNumChannels() == 1 && buffer.getNumSamples() == 0);

        if (announced.has_value() && fitsStorageLimit (announced->numChannels, announced->numSamples, limit))
            buffer.setSize (announced->numChannels, announced->numSamples, false, false);

        filled.assign ((size_t) buffer.getNumChannels(), 0);
    }

    /** Where the record's `count` samples for `channel` go; null when holding them
        would pass the storage limit. */
    float* prepareChannel (int channel, int count)
    {
        Shape wanted { juce::jmax (shape.numChannels, channel + 1), juce::jmax (shape.numSamples, count) };

        if (! fitsStorageLimit (wanted.numChannels, wanted.numSamples, limit))
            return nullptr;

        shape = wanted;

        if (shape.numChannels > buffer.getNumChannels() || shape.numSamples > buffer.getNumSamples())
            grow();

        auto& channelFilled = filled[(size_t) channel];
        channelFilled = juce::jmax (channelFilled, count);
        return buffer.getWritePointer (channel);
    }

    /** Clears what no record wrote and gives the buffer its final shape, in place. */
    void finish()
    {
        clearUnfilled (shape.numChannels, shape.numSamples);
        buffer.setSize (shape.numChannels, shape.numSamples, true, false, true);
    }

private:
    void grow()
    {
        // Growing copies the samples, so those that no record wrote must hold 0.0 first.
        clearUnfilled (buffer.getNumChannels(), buffer.getNumSamples());
        buffer.setSize (juce::jmax (buffer.getNumChannels(), shape.numChannels),
                        juce::jmax (buffer.getNumSamples(), shape.numSamples), true, true);
        filled.assign ((size_t) buffer.getNumChannels(), buffer.getNumSamples());
    }

    void clearUnfilled (int numChannels, int numSamples)
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto& channelFilled = filled[(size_t) channel];

            if (channelFilled < numSamples)
                buffer.clear (channel, channelFilled, numSamples - channelFilled);

            channelFilled = juce::jmax (channelFilled, numSamples);
        }
    }

    juce::AudioSampleBuffer& buffer;
    const juce::int64 limit;
    Shape shape;                 // as growing record by record would have left it
    std::vector<int> filled;     // samples of each channel that hold a value

    JUCE_DECLARE_NON_COPYABLE (LoadedSamples)
};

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
    log.clear();
    lastError = {};

    juce::File file (path);

    if (! file.exists())
    {
        lastError = Text::fileNotFound + file.getFullPathName();
        return false;
    }

    // Unbuffered: the reader takes the file in a few large reads of its own. Only a
    // regular file is read: a FIFO would hold the load for good, a device never end.
    RegularFileInputStream stream (file);

    if (stream.failedToOpen())
    {
        log << Text::noInputStream;
        lastError = stream.getError();
        return false;
    }

    auto fileSize = stream.getTotalLength();
    ImpulseByteReader reader (stream, fileSize);

    log << Text::readHeader;

    if (! readHeader (reader))
    {
        log << Text::parseError;
        lastError = "Cannot read the header of " + file.getFullPathName() + ": " + lastError;
        return false;
    }

    samples.reset();
    samples = std::make_unique<VYR_VyrSampleBuffer> (1, 0, readSampleRateAtSinglePrecision (*header));
    LoadedSamples target (*samples, announcedShape (*header), storageLimitForFile (fileSize));

    if (readDoubleAttribute (*header, Attribute::version) > lastLegacyVersion)
    {
        log << Text::versionAbove20;
        readBlockBody (reader, target);
    }
    else
    {
        log << Text::compatibilityMode;
        readCompatibilityBody (reader, target);
    }

    target.finish();

    log << Text::numChannels << samples->getNumChannels() << "\n"
        << Text::numSamples << samples->getNumSamples() << "\n";

    state = stateLoadedFromFile;
    return headerAgreesWithSamples();
}

bool VYR_ImpulseFile::readHeader (ImpulseByteReader& reader)
{
    // The header reader takes its string from a stream; the string's bytes are
    // handed to it where they lie. Why it found no header lands in lastError.
    size_t length = 0;
    auto* text = reader.takeString (unbounded, length);
    juce::MemoryInputStream headerStream (text, length, false);

    auto newHeader = readImpulseHeaderXml (headerStream, &lastError);

    if (newHeader == nullptr)
        return false;

    header = std::move (newHeader);
    return true;
}

void VYR_ImpulseFile::readBlockBody (ImpulseByteReader& reader, LoadedSamples& target)
{
    const bool crypted = isCrypted();

    while (! reader.isExhausted())
    {
        log << Text::position << reader.getPosition() << "\n";

        auto size = readBlockHead (reader, log);

        if (! size.has_value())
        {
            log << Text::cantOpenBlock;
            break;
        }

        auto payloadStart = reader.getPosition();
        auto payloadEnd = payloadStart + *size;
        auto type = reader.readString (*size);
        reader.setPosition (payloadStart);

        if (type.equalsIgnoreCase (audioDataType))
        {
            log << Text::readAudioData;
            auto audio = readAudioDataHead (reader, payloadEnd);

            if (audio.has_value() && audio->numbersValid)
                if (auto* destination = target.prepareChannel (audio->channel, audio->count))
                    readSamples (reader, payloadEnd, destination, audio->count, crypted);
        }
        else if (type.equalsIgnoreCase (pictureType))
        {
            log << Text::readPicture;
            picture = readPictureText (reader, payloadEnd);
        }
        else
        {
            log << Text::unknownBlock << type << "\n";
        }

        reader.setPosition (payloadEnd);
    }
}

void VYR_ImpulseFile::readCompatibilityBody (ImpulseByteReader& reader, LoadedSamples& target)
{
    const bool crypted = isCrypted();

    while (! reader.isExhausted())
    {
        log << Text::position << reader.getPosition() << "\n";

        if (! isAudioDataTag (reader))
            continue;

        log << Text::readAudioData;

        auto channel = parseLeadingInteger (reader.readString (unbounded));
        auto count = juce::jmax ((juce::int64) 0, parseLeadingInteger (reader.readString (unbounded)));

        if (count > std::numeric_limits<int>::max())
            continue;   // beyond any int: its words cannot be found, so only the item goes

        auto wordsEnd = reader.getPosition()
                      + juce::jmin (reader.getNumBytesRemaining(), count * (juce::int64) sizeof (float));

        // A negative channel has no place in the buffer; the item's words stay consumed.
        if (channel >= 0 && channel < std::numeric_limits<int>::max())
            if (auto* destination = target.prepareChannel ((int) channel, (int) count))
                readSamples (reader, wordsEnd, destination, (int) count, crypted);

        reader.setPosition (wordsEnd);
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

/** Reads the strings of an "AUDIODATA" payload and logs its numbers. */
std::optional<AudioDataHeader> VYR_ImpulseFile::readAudioDataHead (ImpulseByteReader& reader, juce::int64 payloadEnd)
{
    auto audio = readAudioDataHeader (reader, payloadEnd);

    if (audio.has_value())
        log << Text::channelString << audio->channelText << "\n"
            << Text::countString << audio->countText << "\n";

    return audio;
}

//==============================================================================
// Single records: the codec above, one record at a time.

std::unique_ptr<juce::MemoryBlock> VYR_ImpulseFile::readBlock (juce::InputStream& stream)
{
    const juce::ScopedLock sl (lock);

    if (! checkBlockTag (readString (stream), log))
        return nullptr;

    auto sizeText = readString (stream);
    auto size = checkBlockSize (sizeText, stream.getNumBytesRemaining());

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
    ImpulseByteReader reader (payload.getData(), payload.getSize());
    return reader.readString (unbounded);
}

juce::String VYR_ImpulseFile::readPictureBlock (const juce::MemoryBlock& payload)
{
    ImpulseByteReader reader (payload.getData(), payload.getSize());
    return readPictureText (reader, (juce::int64) payload.getSize());
}

bool VYR_ImpulseFile::readAudioDataBlock (juce::AudioSampleBuffer* buffer, const juce::MemoryBlock& payload, bool crypted)
{
    const juce::ScopedLock sl (lock);
    jassert (buffer != nullptr);

    if (buffer == nullptr)
        return false;

    ImpulseByteReader reader (payload.getData(), payload.getSize());
    auto payloadEnd = (juce::int64) payload.getSize();
    auto audio = readAudioDataHead (reader, payloadEnd);

    auto limit = sampleStorageBytes (buffer->getNumChannels(), buffer->getNumSamples())
               + storageLimitForFile (payloadEnd);

    if (! audio.has_value() || ! audio->numbersValid || ! growToHold (*buffer, audio->channel, audio->count, limit))
        return false;

    if (auto* destination = buffer->getWritePointer (audio->channel))
        readSamples (reader, payloadEnd, destination, audio->count, crypted);

    return true;
}
