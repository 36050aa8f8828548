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
    // A damaged file may ask for far more sample storage than it holds, and a
    // well-formed one may too: a record may state more samples than it stores, and
    // channels without a record hold 0.0. So the storage may pass the file's size by
    // a fixed allowance, which covers every impulse response of sensible length, and
    // no file can force more.
    constexpr juce::int64 sampleStorageAllowanceBytes = (juce::int64) 256 << 20;
    constexpr juce::int64 sampleStoragePerFileByte = 2;

    juce::int64 storageLimitForFile (juce::int64 fileBytes)
    {
        return sampleStorageAllowanceBytes + sampleStoragePerFileByte * fileBytes;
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
/** The samples of one load, read in two steps. While the body is walked, each
    "AUDIODATA" record is only noted: its channel, its count and where its words
    lie. Then the buffer is allocated once, in its final shape, and each sample is
    written once, by the last record whose count reaches it: one of its words, or
    the sample of a missing word where the record runs past its payload. That is
    what reading the records one after the other into a growing buffer gives, in
    time linear in the file. Storage that a record leaves 0.0 is allocated zeroed
    and never written, so that large zero padding costs no resident memory. */
class VYR_ImpulseFile::LoadedSamples final
{
public:
    explicit LoadedSamples (juce::int64 storageLimit) : limit (storageLimit) {}

    /** Notes a record of `count` samples for `channel`, whose words lie from
        `wordsStart` up to `wordsEnd`; the record is left out when holding it would
        pass the storage limit. */
    void addRecord (int channel, int count, juce::int64 wordsStart, juce::int64 wordsEnd)
    {
        auto numChannels = juce::jmax ((juce::int64) shape.numChannels, (juce::int64) channel + 1);
        auto numSamples = juce::jmax (shape.numSamples, count);

        if (! fitsStorageLimit (numChannels, numSamples, limit))
            return;

        shape = { (int) numChannels, numSamples };

        if (count > 0)
        {
            auto storedWords = juce::jmin ((juce::int64) count, (wordsEnd - wordsStart) / wordBytes);
            records.push_back ({ wordsStart, channel, count, (int) storedWords, count });
        }
    }

    /** Gives the buffer its final shape and reads the samples into it. */
    void readInto (juce::AudioSampleBuffer& buffer, ImpulseByteReader& reader, bool crypted)
    {
        const bool missingWordsAreZero = isZero (missingWordSample (crypted));
        const auto untouchedSamples = assignSamplesToRecords (missingWordsAreZero);

        // Zeroed storage of this size comes as fresh pages that cost nothing until
        // written; storage that the records fill whole is not cleared at all.
        buffer.setSize (shape.numChannels, shape.numSamples, false, untouchedSamples > 0);
        const bool writeZeros = untouchedSamples == 0;

        for (auto& record : records)
            if (record.ownedFrom < record.count)
                readRecord (record, buffer.getWritePointer (record.channel), reader, crypted,
                            writeZeros || ! missingWordsAreZero);
    }

private:
    struct Record
    {
        juce::int64 wordsStart;
        int channel, count, storedWords;
        int ownedFrom;   // the first sample that no later record of the channel reaches
    };

    static constexpr juce::int64 wordBytes = (juce::int64) sizeof (float);

    /** Writes the samples that the record leaves: its words from `ownedFrom`, and
        then, with `writeMissing`, the samples of its missing words. */
    static void readRecord (const Record& record, float* channel, ImpulseByteReader& reader, bool crypted, bool writeMissing)
    {
        auto firstWord = juce::jmin (record.ownedFrom, record.storedWords);
        reader.setPosition (record.wordsStart + firstWord * wordBytes);

        auto wordsRead = readSampleWords (reader, record.wordsStart + record.storedWords * wordBytes,
                                          channel + firstWord, record.storedWords - firstWord, crypted);

        // A file cut short while it is read leaves more words missing.
        if (writeMissing)
            std::fill (channel + juce::jmax (record.ownedFrom, firstWord + wordsRead), channel + record.count,
                       missingWordSample (crypted));
    }

    static bool isZero (float sample) noexcept   { return sample == 0.0f && ! std::signbit (sample); }

    /** Finds the samples that each record leaves, walking the records from the last,
        and returns how many samples no record writes: those of no record, and those
        of missing words when these read as 0.0. */
    juce::int64 assignSamplesToRecords (bool missingWordsAreZero)
    {
        std::vector<int> reached ((size_t) shape.numChannels, 0);
        auto untouched = (juce::int64) shape.numChannels * shape.numSamples;

        for (auto record = records.rbegin(); record != records.rend(); ++record)
        {
            auto& channelReached = reached[(size_t) record->channel];
            record->ownedFrom = juce::jmin (record->count, channelReached);
            channelReached = juce::jmax (channelReached, record->count);

            untouched -= missingWordsAreZero ? juce::jmax (0, record->storedWords - record->ownedFrom)
                                             : record->count - record->ownedFrom;
        }

        return untouched;
    }

    const juce::int64 limit;
    Shape shape;
    std::vector<Record> records;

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

    // Unbuffered: the reader takes the file in a few large reads of its own. Only a
    // regular file is read: a FIFO would hold the load for good, a device never end.
    RegularFileInputStream stream (file);

    if (stream.failedToOpen())
    {
        // Asked only now, so that a load of a file that is there costs no look-up of
        // its name besides the opening.
        if (! file.exists())
        {
            lastError = Text::fileNotFound + file.getFullPathName();
            return false;
        }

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
    LoadedSamples target (storageLimitForFile (fileSize));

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

    target.readInto (*samples, reader, isCrypted());

    log << Text::numChannels << samples->getNumChannels() << "\n"
        << Text::numSamples << samples->getNumSamples() << "\n";

    state = stateLoadedFromFile;
    return headerAgreesWithSamples();
}

bool VYR_ImpulseFile::readHeader (ImpulseByteReader& reader)
{
    // The string's bytes are parsed where they lie. Why no header was found lands in lastError.
    size_t length = 0;
    auto* text = reader.takeString (unbounded, length);
    auto newHeader = readImpulseHeaderXml (text, length, &lastError);

    if (newHeader == nullptr)
        return false;

    header = std::move (newHeader);
    return true;
}

void VYR_ImpulseFile::readBlockBody (ImpulseByteReader& reader, LoadedSamples& target)
{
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
                target.addRecord (audio->channel, audio->count, reader.getPosition(), payloadEnd);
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
            target.addRecord ((int) channel, (int) count, reader.getPosition(), wordsEnd);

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
