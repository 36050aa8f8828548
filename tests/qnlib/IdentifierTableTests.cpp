/*
 * Checks the identifier tables of QnLib. Each namespace's allInOrder array is turned into its
 * texts and checked for length, first and last text, allowed characters, and distinctness across
 * every table of its group. The plugin-model group allows only letters and underscores, and the
 * layout, colour and analyser group also allows digits. Further tests pin texts whose case or
 * underscores matter, the order of families inside the layout and colour tables, and the float
 * statics declared beside the analyser ids.
 */
#include "AudioFileTreeIds.h"
#include "ClientServerMessageIds.h"
#include "ColourSchemeIds.h"
#include "DbRangeIds.h"
#include "ImpulseIds.h"
#include "ItemIds.h"
#include "LayoutIds.h"
#include "LookAndFeelIds.h"
#include "PluginStateIds.h"
#include "SampleDataIds.h"
#include "SpectrumAnalyzerConfigurationIds.h"
#include "WaveformDisplayIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

using Entries = std::vector<const juce::Identifier*>;

// Copies the fixed-size table's pointers into a vector, so tables of different lengths fit in one
// TableCase list.
template <size_t numEntries>
Entries entriesOf (const std::array<const juce::Identifier*, numEntries>& table)
{
    return { table.begin(), table.end() };
}

std::vector<std::string> textsOf (const Entries& entries)
{
    std::vector<std::string> texts;
    for (const auto* entry : entries)
        texts.push_back (entry != nullptr ? entry->toString().toStdString() : std::string());
    return texts;
}

struct TableCase
{
    const char* name;
    Entries entries;
    size_t expectedCount;
    const char* firstText;
    const char* lastText;
};

std::vector<TableCase> pluginModelTables()
{
    using namespace QnLib;
    return {
        { "SampleDataIds",          entriesOf (SampleDataIds::allInOrder),          3,  "SampleData",    "NumChannels" },
        { "ItemIds",                entriesOf (ItemIds::allInOrder),                2,  "id",            "displayName" },
        { "PluginStateIds",         entriesOf (PluginStateIds::allInOrder),         16, "Parameters",    "AuxSendIsActive" },
        { "ClientServerMessageIds", entriesOf (ClientServerMessageIds::allInOrder), 12, "SaveAsFile",    "_CSignored" },
        { "AudioFileTreeIds",       entriesOf (AudioFileTreeIds::allInOrder),       2,  "AudioFileTree", "CurrentRoot" },
        { "LookAndFeelIds",         entriesOf (LookAndFeelIds::allInOrder),         2,  "TabbedButtonBarInactiveColour", "DrawToggleButtonCentredTick" },
        { "ImpulseIds",             entriesOf (ImpulseIds::allInOrder),             4,  "Impulse",       "SampleBufferInfoBlock" },
        { "WaveformDisplayIds",     entriesOf (WaveformDisplayIds::allInOrder),     1,  "ShowFullWaveForm", "ShowFullWaveForm" },
    };
}

std::vector<TableCase> layoutColourAndAnalyserTables()
{
    using namespace QnLib;
    return {
        { "LayoutIds",       entriesOf (LayoutIds::allInOrder),       12,  "__QLayout_Group__",  "position" },
        { "ColourSchemeIds", entriesOf (ColourSchemeIds::allInOrder), 105, "ToolTipColourGroup", "FlatDesign_Level_Meter_Background" },
        { "SpectrumAnalyzerConfigurationIds", entriesOf (SpectrumAnalyzerConfigurationIds::allInOrder), 50,
          "SpectrumAnalyzerConfiguration", "SpectrumAnalyzerConfigurationResistant" },
        { "DbRangeIds",      entriesOf (DbRangeIds::allInOrder),      3,   "DbRangeIdFrom",      "SinusWeightedId" },
    };
}

bool consistsOf (const std::string& text, const char* allowedCharacters)
{
    // The emptiness check is needed because find_first_not_of on an empty text returns npos and
    // would accept it.
    return ! text.empty() && text.find_first_not_of (allowedCharacters) == std::string::npos;
}

constexpr const char* lettersAndUnderscores = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
constexpr const char* lettersDigitsAndUnderscores = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";

void expectTablesOfOnePart (const std::vector<TableCase>& tables, size_t expectedTotal, const char* allowedCharacters)
{
    std::set<std::string> allTexts;
    size_t total = 0;

    for (const auto& table : tables)
    {
        SCOPED_TRACE (table.name);
        const auto texts = textsOf (table.entries);
        // Asserted before front() and back(), which are undefined on an empty vector.
        ASSERT_EQ (texts.size(), table.expectedCount);
        EXPECT_EQ (texts.front(), table.firstText);
        EXPECT_EQ (texts.back(), table.lastText);

        for (const auto& text : texts)
        {
            EXPECT_TRUE (consistsOf (text, allowedCharacters)) << '"' << text << '"';
            allTexts.insert (text);
        }
        total += texts.size();
    }

    EXPECT_EQ (total, expectedTotal);
    // The set drops duplicates, so its size falls below the total when any two entries share a
    // text, whether in one table or across tables of the group.
    EXPECT_EQ (allTexts.size(), expectedTotal) << "two entries share a text";
}

TEST (PluginModelIds, TablesHoldTheirEntriesInOrderAndAllTextsDiffer)
{
    // 42 = 3 + 2 + 16 + 12 + 2 + 2 + 4 + 1, the counts of the eight tables.
    expectTablesOfOnePart (pluginModelTables(), 42, lettersAndUnderscores);
}

TEST (LayoutColourAndAnalyserIds, TablesHoldTheirEntriesInOrderAndAllTextsDiffer)
{
    // 170 = 12 + 105 + 50 + 3.
    expectTablesOfOnePart (layoutColourAndAnalyserTables(), 170, lettersDigitsAndUnderscores);
}

TEST (PluginModelIds, CaseAndUnderscoresArePartOfTheTexts)
{
    using namespace QnLib;
    EXPECT_EQ (PluginStateIds::openGLShutdownProperly.toString(), "openGLShutdownProperly");
    EXPECT_EQ (PluginStateIds::openGLEnabled.toString(), "OpenGLEnabled");
    EXPECT_EQ (ClientServerMessageIds::clientMemoryBlockBinary.toString(), "__Client__MemoryBlock_Binary_");
    EXPECT_EQ (ClientServerMessageIds::csFailMessage.toString(), "_CSfailMessage");
    EXPECT_EQ (ClientServerMessageIds::csIgnored.toString(), "_CSignored");
    EXPECT_EQ (ClientServerMessageIds::name.toString(), "Name");
    EXPECT_EQ (ClientServerMessageIds::data.toString(), "Data");

    // juce::Identifier compares case-sensitively: these two texts match when case is ignored, yet
    // they must be distinct identifiers.
    EXPECT_NE (PluginStateIds::activePresetModified, SpectrumAnalyzerConfigurationIds::activePresetModified);
    EXPECT_TRUE (PluginStateIds::activePresetModified.toString()
                     .equalsIgnoreCase (SpectrumAnalyzerConfigurationIds::activePresetModified.toString()));
}

TEST (LayoutIds, NineQLayoutPropertiesThenThreePlainWords)
{
    const auto texts = textsOf (entriesOf (QnLib::LayoutIds::allInOrder));
    for (size_t entry = 0; entry < texts.size(); ++entry)
    {
        const juce::String text (texts[entry]);
        const bool isQLayoutProperty = text.startsWith ("__QLayout_") && text.endsWith ("__");
        // Entries 0 to 8 must be wrapped as __QLayout_…__ and entries 9 to 11 must not be.
        EXPECT_EQ (isQLayoutProperty, entry < 9) << text;
    }
}

TEST (ColourSchemeIds, SixGroupIdsOpenTheFamilies)
{
    std::vector<std::string> groupIds;
    for (const auto& text : textsOf (entriesOf (QnLib::ColourSchemeIds::allInOrder)))
        if (juce::String (text).endsWith ("Group"))
            groupIds.push_back (text);

    // Only the six group ids end in Group, and they must appear in this order within the table.
    const std::vector<std::string> expected { "ToolTipColourGroup", "HostColourGroup", "SpectrumDisplayColourGroup",
                                              "DiagramColourGroup", "ScrollingWaveform_DisplayGroup", "FlatDesignColourGroup" };
    EXPECT_EQ (groupIds, expected);
}

TEST (ColourSchemeIds, FlatDesignFamilyFollowsTheSelectorWithTwoThenOneUnderscore)
{
    const auto texts = textsOf (entriesOf (QnLib::ColourSchemeIds::allInOrder));
    EXPECT_EQ (texts[39], "Plugin_Selector_Tabulator_Background");
    EXPECT_EQ (texts[40], "FlatDesignColourGroup");

    // Entries 41 to 88 (48 of them) start with FlatDesign__. Entries 89 to 104 (16 of them) have
    // FlatDesign_ followed by another character. The table holds 105 entries.
    for (size_t entry = 41; entry < texts.size(); ++entry)
    {
        const juce::String text (texts[entry]);
        const bool hasTwoUnderscores = text.startsWith ("FlatDesign__");
        EXPECT_TRUE (text.startsWith ("FlatDesign_")) << text;
        EXPECT_EQ (hasTwoUnderscores, entry < 89) << text;
    }
}

TEST (SpectrumAnalyzerConfigurationIds, FloatStaticsHoldTheirStartupValues)
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &QnLib::threeOverLnTwo, sizeof (bits));
    EXPECT_EQ (bits, 0x408A7FACu);
    // Must also equal the single-precision quotient of 3 and std::log applied to a float 2.
    EXPECT_EQ (QnLib::threeOverLnTwo, 3.0f / std::log (2.0f));

    EXPECT_EQ (QnLib::rangeTop, 60.0f);
    EXPECT_EQ (QnLib::rangeBottom, -120.0f);
    // 180 = 60 − (−120).
    EXPECT_EQ (QnLib::rangeSpan, 180.0f);

    // Taken once at start-up, not derived anew from the bounds.
    const auto savedTop = QnLib::rangeTop;
    // Changed and restored, because these statics are shared by every test in the process; the
    // span must not follow the new top.
    QnLib::rangeTop = 0.0f;
    EXPECT_EQ (QnLib::rangeSpan, 180.0f);
    QnLib::rangeTop = savedTop;
}

} // namespace
