#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the fields of a client/server message.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::ClientServerMessageIds
{
    extern const juce::Identifier saveAsFile;
    extern const juce::Identifier name;
    extern const juce::Identifier data;
    extern const juce::Identifier clientMemoryBlockBinary;
    extern const juce::Identifier hostname;
    extern const juce::Identifier uniqueId;
    extern const juce::Identifier destObject;
    extern const juce::Identifier csOk;
    extern const juce::Identifier csFailed;
    extern const juce::Identifier csFailMessage;
    extern const juce::Identifier csArray;
    extern const juce::Identifier csIgnored;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 12> allInOrder;
}
