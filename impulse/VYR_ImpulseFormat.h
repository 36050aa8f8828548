#pragma once

#include <cstdint>
#include <string>

/** The fixed words, tags and bounds of the "vyr" file format and of its diagnostics.

    Stored files and the plug-in that reads them rely on every word here as it is
    spelt, odd capitals and German included: none of them is a slip to be mended.
*/
namespace ImpulseFormat
{
    constexpr const char* currentVersion   = "2.1";
    constexpr double      lastLegacyVersion = 2.0;
    constexpr const char* rootTag          = "VyrImpulseFile";
    constexpr const char* cfhMarker        = "abe6f4214";   // a fixed word, not a checksum of anything
    constexpr int         cfhMarkerLength  = (int) std::char_traits<char>::length (cfhMarker);
    constexpr int         cfhCompressionLevel = 5;
    constexpr int         headerWrapLength = 60;
    constexpr const char* headerEncoding   = "UTF-8";

    constexpr const char* blockTag         = "BLOCK";
    constexpr const char* pictureType      = "PICTURE";
    constexpr const char* audioDataType    = "AUDIODATA";
    constexpr const char* decimalDigits    = "0123456789";

    constexpr std::uint32_t scrambleMask   = 0x6B21E94Du;

    // The one size contract between save and load for the inner header: its text
    // (UTF-8, without the closing 0 byte) holds at most this many bytes. save
    // refuses a longer header and writes nothing; load reads every header up to it.
    // A thousand presets of 64 KiB each still fit.
    constexpr int maxHeaderTextBytes       = 64 * 1024 * 1024;

    // The compressed header is collected in a memory stream that starts this large.
    constexpr int cfhCompressionCapacity   = 256;
    constexpr int saveBufferSize           = 32768;

    // Attribute and tag names mix their cases ("samplerate" beside "NumSamples",
    // "Preset" inside "presets") as stored files have them.
    namespace Attribute
    {
        constexpr const char* version      = "version";
        constexpr const char* cfhData      = "cfh_data";
        constexpr const char* sampleRate   = "samplerate";
        constexpr const char* channelConf  = "ChannelConf";
        constexpr const char* fileName     = "filename";
        constexpr const char* crypted      = "crypted";
        constexpr const char* number       = "number";
        constexpr const char* channel      = "channel";
        constexpr const char* numSamples   = "NumSamples";
        constexpr const char* description  = "Description";
        constexpr const char* originalFile = "OriginalFile";
        constexpr const char* presetName   = "preset_name";
        constexpr const char* presetData   = "preset_data";
    }

    namespace Tag
    {
        constexpr const char* samplePool   = "IRSamplePool";
        constexpr const char* sampleData   = "AudioSampleData";
        constexpr const char* presets      = "presets";
        constexpr const char* preset       = "Preset";
    }

    // The diagnostics of the log, word for word as the product has always written
    // them: German texts, the missing space after "=", "unkown" and
    // "Kompatiblitaesmodus" misspelt, and "Read Header" without a line feed, since
    // the next text continues its line.
    namespace Text
    {
        constexpr const char* fileNotFound       = "File not found: ";
        constexpr const char* headerTooLarge     = "Header too large: ";
        constexpr const char* noInputStream      = "Input Stream konnte nicht erstellt werden\n";
        constexpr const char* readHeader         = "Read Header";
        constexpr const char* parseError         = "ParseError\n";
        constexpr const char* versionAbove20     = "Version > 2.0\n";
        constexpr const char* compatibilityMode  = "Kompatiblitaesmodus 2.0\n";
        constexpr const char* position           = "Position ";
        constexpr const char* cantOpenBlock      = "Can't open Memoryblock\n";
        constexpr const char* readAudioData      = "Read AudioData\n";
        constexpr const char* readPicture        = "Read Picture\n";
        constexpr const char* unknownBlock       = "unknown Block ";
        constexpr const char* unknownTag         = "unkown tag ";
        constexpr const char* readBlockTag       = "read BLOCK-tag\n";
        constexpr const char* channelString      = "channelstr =";
        constexpr const char* countString        = "floatsizestr =";
        constexpr const char* numChannels        = "NumChannels ";
        constexpr const char* numSamples         = "NumSamples ";
        constexpr const char* noSamplePool       = "keinen IRSamplePool\n";
        constexpr const char* channelsInXml      = "channels in xml (";
        constexpr const char* channelsInBlocks   = ") != channels in blocks (";
        constexpr const char* samplesInXml       = "samples in xml (";
        constexpr const char* samplesInBlocks    = ") != samples in blocks (";
        constexpr const char* closingLine        = ")\n";
        constexpr const char* importDescription  = "-";
    }
}
