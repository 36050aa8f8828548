#pragma once

#include "VYR_ImpulseLog.h"
#include "VYR_PresetOrder.h"
#include "VYR_VyrSampleBuffer.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

class ImpulseByteReader;
namespace ImpulseRecordCoding { struct AudioDataHeader; }

/** One impulse-response file ("vyr") held in memory: its header document with the
    presets, its picture text and its sample channels.

    Every public operation takes the object's recursive lock. Loading and saving
    report success as a bool; what went wrong is kept in getLog() and getLastError().
*/
class VYR_ImpulseFile final
{
public:
    /** What the object currently holds, as getState() reports it. */
    enum State
    {
        stateEmpty          = 0,
        stateLoadedFromFile = 1,
        stateImportedAudio  = 2,
        stateLoadFailed     = 3
    };

    /** How many raw channel arrays a caller can attach for a save in stateEmpty. */
    static constexpr int maxAttachedChannels = 4;

    VYR_ImpulseFile();
    ~VYR_ImpulseFile();

    //==============================================================================
    /** Reads a "vyr" file, or imports any other path as an audio file. Never throws:
        a failed allocation is a failed load. */
    bool load (juce::String path);
    bool loadImpulseFile (juce::String path);
    bool importAudioFile (juce::String path);

    /** Writes the object as a "vyr" file. An existing target is replaced in one
        atomic rename, and only once everything was written and synced; on any
        failure it stays as it was and nothing is left beside it. A header whose text
        would pass ImpulseFormat::maxHeaderTextBytes is refused before anything is
        written, with "Header too large: " and the path in getLastError(). */
    bool save (juce::String path);

    //==============================================================================
    juce::StringArray getPresetNames();
    juce::String getPresetData (const juce::String& name);

    /** Adds a preset, replacing the first one whose name equals `name` ignoring case,
        and leaves the list in natural name order: names that compare equal keep their
        order, and the new preset follows them. While the list is as the last call left
        it, a call costs a binary search and one insertion. */
    void setPreset (const juce::String& name, const juce::String& data);

    //==============================================================================
    /** The header document. The reference is valid until the next load or import;
        hold getLock() while using it from more than one thread. */
    juce::XmlElement& getHeader();
    const juce::XmlElement& getOuterHeader();

    void setChannelConf (int value);
    bool getBoolAttribute (const juce::String& name, bool defaultValue);

    /** Whether the samples are stored scrambled (the header's "crypted" is exactly
        "true"). The name is the file format's: the words are only masked with a
        fixed constant, not encrypted with any key. */
    bool isCrypted();

    juce::String getPicture();
    void setPicture (const juce::String& newPicture);

    /** The samples of the last load or import; null before the first one. */
    const VYR_VyrSampleBuffer* getSamples();

    /** Attaches a caller-owned sample array that save() writes as channel `channel`
        (0 to 3) while the object is in stateEmpty. Pass nullptr to detach. The array
        must outlive every save that uses it. */
    void attachChannelData (int channel, float* data, int numSamples);

    juce::String getLog();
    juce::String getLastError();
    int getState();

    const juce::CriticalSection& getLock() const noexcept   { return lock; }

    //==============================================================================
    // Single records of the file body. They append their diagnostics to the log.

    /** Reads one "BLOCK" record and returns its payload, or null. */
    std::unique_ptr<juce::MemoryBlock> readBlock (juce::InputStream& stream);
    juce::String getBlockType (const juce::MemoryBlock& payload);
    juce::String readPictureBlock (const juce::MemoryBlock& payload);
    bool readAudioDataBlock (juce::AudioSampleBuffer* buffer, const juce::MemoryBlock& payload, bool crypted);

    std::unique_ptr<juce::MemoryBlock> createPictureBlock (const juce::String& pictureText);
    /** Takes the count before the channel, the reverse of their order in the
        payload; callers rely on this order. */
    std::unique_ptr<juce::MemoryBlock> createAudioDataBlock (const float* sampleData, int numSamples, int channel, bool crypted);

    /** Writes one "BLOCK" record; false when any write fails. */
    bool writeBlock (juce::OutputStream& stream, const juce::MemoryBlock& payload);

private:
    static std::unique_ptr<juce::XmlElement> createRootElement();

    // Reading (VYR_ImpulseFileReading.cpp)
    class LoadedSamples;
    bool readImpulseFile (const juce::String& path);
    bool readHeader (ImpulseByteReader& reader);
    void readBlockBody (ImpulseByteReader& reader, LoadedSamples& target);
    void readCompatibilityBody (ImpulseByteReader& reader, LoadedSamples& target);
    std::optional<ImpulseRecordCoding::AudioDataHeader> readAudioDataHead (ImpulseByteReader& reader, juce::int64 payloadEnd);
    bool headerAgreesWithSamples();

    // Writing (VYR_ImpulseFileWriting.cpp)
    bool codeHeaders();
    bool writeContent (juce::OutputStream& stream);
    bool writeAudioRecords (juce::OutputStream& stream);
    bool writeAudioDataRecord (juce::OutputStream& stream, const float* sampleData, int numSamples, int channel);

    // Presets (VYR_ImpulseFilePresets.cpp)
    juce::XmlElement* findPreset (const juce::String& name) const;

    juce::CriticalSection lock;
    ImpulseLog log;
    juce::String lastError;
    float* channelData[maxAttachedChannels] {};
    int channelLength[maxAttachedChannels] {};
    std::unique_ptr<juce::XmlElement> header;
    std::unique_ptr<juce::XmlElement> outerHeader;
    int state = stateEmpty;
    juce::String picture;
    std::unique_ptr<VYR_VyrSampleBuffer> samples;
    VYR_PresetOrder presetOrder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYR_ImpulseFile)
};
