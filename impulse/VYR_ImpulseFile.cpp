/*
 * Holds one "vyr" file in memory: two header documents, picture text, the loaded samples and
 * caller-attached channel arrays, each accessor guarded by the same lock. load picks the reader by
 * the path's extension and marks the state on failure. getBoolAttribute reads the header's text
 * attributes strictly, and isCrypted builds on it.
 */
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"

using namespace ImpulseFormat;

//==============================================================================
VYR_ImpulseFile::VYR_ImpulseFile()
    : header (createRootElement()),
      outerHeader (createRootElement())
{
}

VYR_ImpulseFile::~VYR_ImpulseFile() = default;

std::unique_ptr<juce::XmlElement> VYR_ImpulseFile::createRootElement()
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute (Attribute::version, currentVersion);
    return root;
}

//==============================================================================
bool VYR_ImpulseFile::load (juce::String path)
{
    const juce::ScopedLock sl (lock);
    lastError = {};

    // Only the "vyr" extension selects the impulse reader; every other path, with or without an
    // extension, goes to the audio import.
    auto loaded = juce::File (path).hasFileExtension ("vyr") ? loadImpulseFile (path)
                                                             : importAudioFile (path);

    if (! loaded)
    {
        // Only the state is marked here; fileName is written only after success, so a failed load
        // never records its path.
        state = stateLoadFailed;
        return false;
    }

    // Written after the load, onto the header that the load left in place.
    header->setAttribute (Attribute::fileName, path);
    return true;
}

//==============================================================================
void VYR_ImpulseFile::setChannelConf (int value)
{
    const juce::ScopedLock sl (lock);
    header->setAttribute (Attribute::channelConf, value);
}

juce::XmlElement& VYR_ImpulseFile::getHeader()
{
    const juce::ScopedLock sl (lock);
    return *header;
}

const juce::XmlElement& VYR_ImpulseFile::getOuterHeader()
{
    const juce::ScopedLock sl (lock);
    return *outerHeader;
}

bool VYR_ImpulseFile::getBoolAttribute (const juce::String& name, bool defaultValue)
{
    const juce::ScopedLock sl (lock);
    auto value = header->getStringAttribute (name);

    // Only these two exact strings count: "TRUE", "1" or a missing attribute all give
    // defaultValue.
    if (value == "true")
        return true;

    if (value == "false")
        return false;

    return defaultValue;
}

bool VYR_ImpulseFile::isCrypted()
{
    return getBoolAttribute (Attribute::crypted, false);
}

juce::String VYR_ImpulseFile::getPicture()
{
    const juce::ScopedLock sl (lock);
    return picture;
}

void VYR_ImpulseFile::setPicture (const juce::String& newPicture)
{
    const juce::ScopedLock sl (lock);
    picture = newPicture;
}

const VYR_VyrSampleBuffer* VYR_ImpulseFile::getSamples()
{
    const juce::ScopedLock sl (lock);
    return samples.get();
}

void VYR_ImpulseFile::attachChannelData (int channel, float* data, int numSamples)
{
    const juce::ScopedLock sl (lock);
    jassert (juce::isPositiveAndBelow (channel, maxAttachedChannels));

    // Debug builds stop at the assertion above; release builds silently ignore an out-of-range
    // channel.
    if (! juce::isPositiveAndBelow (channel, maxAttachedChannels))
        return;

    channelData[channel] = data;
    // A detached channel always reports length 0, whatever numSamples was passed with the null
    // pointer.
    channelLength[channel] = data != nullptr ? numSamples : 0;
}

juce::String VYR_ImpulseFile::getLog()
{
    const juce::ScopedLock sl (lock);
    return log.toString();
}

juce::String VYR_ImpulseFile::getLastError()
{
    const juce::ScopedLock sl (lock);
    return lastError;
}

int VYR_ImpulseFile::getState()
{
    const juce::ScopedLock sl (lock);
    return state;
}
