/*
 * Defines the twelve identifiers naming client/server message fields, each built once from its
 * text at start-up, and allInOrder, which lists their addresses in definition order.
 */
#include "ClientServerMessageIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::ClientServerMessageIds
{
    const juce::Identifier saveAsFile              { "SaveAsFile" };
    const juce::Identifier name                    { "Name" };
    const juce::Identifier data                    { "Data" };
    const juce::Identifier clientMemoryBlockBinary { "__Client__MemoryBlock_Binary_" };
    const juce::Identifier hostname                { "_hostname" };
    const juce::Identifier uniqueId                { "_uniqueId" };
    const juce::Identifier destObject              { "_destObject" };
    const juce::Identifier csOk                    { "_CSok" };
    const juce::Identifier csFailed                { "_CSfailed" };
    const juce::Identifier csFailMessage           { "_CSfailMessage" };
    const juce::Identifier csArray                 { "_CSArray" };
    const juce::Identifier csIgnored               { "_CSignored" };

    // Size 12 must match the header's declaration: a longer initializer fails to compile, while a
    // shorter one leaves trailing null pointers at the end of the array.
    const std::array<const juce::Identifier*, 12> allInOrder
    {
        &saveAsFile, &name, &data, &clientMemoryBlockBinary,
        &hostname, &uniqueId, &destObject, &csOk,
        &csFailed, &csFailMessage, &csArray, &csIgnored
    };
}
