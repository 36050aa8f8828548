/*
 * Declares the colour scheme's identifiers and allInOrder so that every file including it refers
 * to the single object defined for each name in ColourSchemeIds.cpp, where their texts live.
 * Declarations follow the same runs and order as the definitions, though only the definition order
 * there decides construction; nothing here is built.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the colour scheme's groups and colours.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::ColourSchemeIds
{
    // Tool tip
    extern const juce::Identifier toolTipColourGroup;
    // extern is needed: a const object at namespace scope otherwise has internal linkage, and
    // without an initializer the declaration would not compile.
    extern const juce::Identifier toolTipColour;

    // Plug-in host
    extern const juce::Identifier hostColourGroup;
    // These, like every entry here, are usable only once the defining file's start-up code has
    // built them; a static initializer in another file has no guaranteed order with that.
    extern const juce::Identifier pluginHostAudioWireColour;
    extern const juce::Identifier pluginHostMidiWireColour;

    // Spectrum display
    extern const juce::Identifier spectrumDisplayColourGroup;
    // Fifteen spectrum colours follow their group, matching the definitions one for one; a
    // declaration left without a definition compiles but fails at link time once something uses
    // it.
    extern const juce::Identifier spectrumDisplayBackgroundTop;
    extern const juce::Identifier spectrumDisplayBackgroundBottom;
    extern const juce::Identifier spectrumDisplayOuterBackgroundTop;
    extern const juce::Identifier spectrumDisplayOuterBackgroundBottom;
    extern const juce::Identifier spectrumDisplayOuterBackground;
    extern const juce::Identifier spectrumDisplayLinesAndText;
    extern const juce::Identifier spectrumDisplaySpectrum;
    extern const juce::Identifier spectrumDisplayOutlineTop;
    extern const juce::Identifier spectrumDisplayOutlineBottom;
    extern const juce::Identifier spectrumDisplaySetupComboBoxBackground;
    extern const juce::Identifier spectrumDisplaySetupComboBoxButton;
    extern const juce::Identifier spectrumDisplaySetupComboBoxText;
    extern const juce::Identifier spectrumDisplaySetupButton;
    extern const juce::Identifier spectrumDisplaySetupButtonActive;
    extern const juce::Identifier spectrumDisplaySetupButtonText;

    // Diagram
    extern const juce::Identifier diagramColourGroup;
    // Eight diagram colours follow their group, entries 23 to 30 of allInOrder counting from 1.
    extern const juce::Identifier diagramBackground;
    extern const juce::Identifier diagramCoordinates;
    extern const juce::Identifier diagramLines;
    extern const juce::Identifier diagramNegativeLines;
    extern const juce::Identifier diagramTreshold;
    extern const juce::Identifier diagramOutline;
    extern const juce::Identifier diagramLabels;
    extern const juce::Identifier diagramMarker;

    // Scrolling waveform
    extern const juce::Identifier scrollingWaveformDisplayGroup;
    // Background, five separate waveform colours, outline and labels: entries 32 to 39 of
    // allInOrder.
    extern const juce::Identifier scrollingWaveformBackground;
    extern const juce::Identifier scrollingWaveformWaveform;
    extern const juce::Identifier scrollingWaveformWaveform1;
    extern const juce::Identifier scrollingWaveformWaveform2;
    extern const juce::Identifier scrollingWaveformWaveform3;
    extern const juce::Identifier scrollingWaveformWaveform4;
    extern const juce::Identifier scrollingWaveformOutline;
    extern const juce::Identifier scrollingWaveformLabels;

    // Plug-in selector: the one family without a group id
    extern const juce::Identifier pluginSelectorTabulatorBackground;

    // Flat design
    extern const juce::Identifier flatDesignColourGroup;
    // Flat design colours run to the end: 64 declarations, entries 42 to 105 of allInOrder.
    extern const juce::Identifier flatDesignText;
    extern const juce::Identifier flatDesignDefaultBackground;
    extern const juce::Identifier flatDesignDefaultButton;
    extern const juce::Identifier flatDesignDefaultButtonText;
    extern const juce::Identifier flatDesignDefaultButtonActive;
    extern const juce::Identifier flatDesignTopGradient1;
    extern const juce::Identifier flatDesignTopGradient2;
    extern const juce::Identifier flatDesignTopBottomLine;
    extern const juce::Identifier flatDesignSurfaceTopLine;
    extern const juce::Identifier flatDesignSurfaceGradient1;
    extern const juce::Identifier flatDesignSurfaceGradient2;
    extern const juce::Identifier flatDesignSurfaceGradient3;
    extern const juce::Identifier flatDesignSurfaceBottomLine;
    extern const juce::Identifier flatDesignBottomTopLine;
    extern const juce::Identifier flatDesignBottomGradient1;
    extern const juce::Identifier flatDesignBottomGradient2;
    extern const juce::Identifier flatDesignSurfaceText;
    // The surface buttons each take a base, Text and Active entry; another button would need three
    // declarations here, three definitions and pointers in the .cpp, and the array size raised in
    // both files.
    extern const juce::Identifier flatDesignSurfaceButton1;
    extern const juce::Identifier flatDesignSurfaceButton1Text;
    extern const juce::Identifier flatDesignSurfaceButton1Active;
    extern const juce::Identifier flatDesignSurfaceButton2;
    extern const juce::Identifier flatDesignSurfaceButton2Text;
    extern const juce::Identifier flatDesignSurfaceButton2Active;
    extern const juce::Identifier flatDesignSurfaceButton3;
    extern const juce::Identifier flatDesignSurfaceButton3Text;
    extern const juce::Identifier flatDesignSurfaceButton3Active;
    extern const juce::Identifier flatDesignTopButton;
    extern const juce::Identifier flatDesignTopButtonText;
    extern const juce::Identifier flatDesignTopButtonActive;
    extern const juce::Identifier flatDesignBottomButton;
    extern const juce::Identifier flatDesignBottomButtonText;
    extern const juce::Identifier flatDesignBottomButtonActive;
    extern const juce::Identifier flatDesignFoldablePanelGradient1;
    extern const juce::Identifier flatDesignFoldablePanelGradient2;
    extern const juce::Identifier flatDesignFoldablePanelText;
    extern const juce::Identifier flatDesignFoldablePanelSelection;
    extern const juce::Identifier flatDesignFoldablePanelSelectionText;
    extern const juce::Identifier flatDesignFoldablePanelSelectionActive;
    extern const juce::Identifier flatDesignSlider;
    extern const juce::Identifier flatDesignSliderIndicator;
    extern const juce::Identifier flatDesignSliderMarker;
    // Fader colours: three gradient steps, then outline, spike, marker and ripple.
    extern const juce::Identifier flatDesignFaderGradient1;
    extern const juce::Identifier flatDesignFaderGradient2;
    extern const juce::Identifier flatDesignFaderGradient3;
    extern const juce::Identifier flatDesignFaderOutline;
    extern const juce::Identifier flatDesignFaderSpike;
    extern const juce::Identifier flatDesignFaderMarker;
    extern const juce::Identifier flatDesignFaderRipple;
    // From the combo box on, the C++ names keep the flatDesign prefix while the defining texts
    // switch to a single underscore after FlatDesign.
    extern const juce::Identifier flatDesignComboBoxBackground;
    extern const juce::Identifier flatDesignComboBoxButton;
    extern const juce::Identifier flatDesignComboBoxText;
    extern const juce::Identifier flatDesignComboBoxOutline;
    extern const juce::Identifier flatDesignFloatingPanelText;
    extern const juce::Identifier flatDesignFloatingPanelSlider;
    extern const juce::Identifier flatDesignFloatingPanelButton;
    extern const juce::Identifier flatDesignFloatingPanelButtonText;
    extern const juce::Identifier flatDesignFloatingPanelButtonActive;
    extern const juce::Identifier flatDesignFileTreeText;
    extern const juce::Identifier flatDesignFileTreeLines;
    // Level meter colours close the list; the last of them is the last entry of allInOrder.
    extern const juce::Identifier flatDesignLevelMeterOutline;
    extern const juce::Identifier flatDesignLevelMeterGreen;
    extern const juce::Identifier flatDesignLevelMeterYellow;
    extern const juce::Identifier flatDesignLevelMeterRed;
    // The array size below, 105, counts every declaration above, including the groups and the
    // plug-in selector entry.
    extern const juce::Identifier flatDesignLevelMeterBackground;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 105> allInOrder;
}
