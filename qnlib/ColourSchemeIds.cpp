/*
 * Defines the colour scheme's identifiers and allInOrder, which holds the addresses of all 105 in
 * definition order. Every run but the plug-in selector's opens with a group identifier, followed
 * by colour identifiers whose texts mostly split words with underscores. Two Identifiers are equal
 * exactly when their texts are, so editing a text yields a different identifier, while renaming
 * the variable changes nothing at run time. Adding an entry takes a definition here, an extern in
 * the header, a pointer in allInOrder and the size raised in both array declarations.
 */
#include "ColourSchemeIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::ColourSchemeIds
{
    // Tool tip
    const juce::Identifier toolTipColourGroup                     { "ToolTipColourGroup" };
    // Entry 2 of allInOrder, counting from 1; the tool tip run is its group and this one colour,
    // the smallest run that has a group.
    const juce::Identifier toolTipColour                          { "Tool_Tip_Colour" };

    // Plug-in host
    const juce::Identifier hostColourGroup                        { "HostColourGroup" };
    // The host run is entries 3 to 5: its group, then the audio and MIDI wire colours, whose texts
    // differ only in the word Audio or Midi.
    const juce::Identifier pluginHostAudioWireColour              { "Plugin_Host_Audio_Wire_Colour" };
    const juce::Identifier pluginHostMidiWireColour               { "Plugin_Host_Midi_Wire_Colour" };

    // Spectrum display
    const juce::Identifier spectrumDisplayColourGroup             { "SpectrumDisplayColourGroup" };
    // The spectrum display run is entries 6 to 21: its group and fifteen colours, the largest run
    // after flat design. Backgrounds come first, then lines and text, the spectrum, the outlines
    // and the setup controls.
    const juce::Identifier spectrumDisplayBackgroundTop           { "Spectrum_Display_Background_Top" };
    const juce::Identifier spectrumDisplayBackgroundBottom        { "Spectrum_Display_Background_Bottom" };
    const juce::Identifier spectrumDisplayOuterBackgroundTop      { "Spectrum_Display_Outer_Background_Top" };
    const juce::Identifier spectrumDisplayOuterBackgroundBottom   { "Spectrum_Display_Outer_Background_Bottom" };
    // The plain outer background is a third identifier beside its Top and Bottom forms above; none
    // of the three stands in for another.
    const juce::Identifier spectrumDisplayOuterBackground         { "Spectrum_Display_Outer_Background" };
    // The text keeps a lowercase 'and'; Identifier comparison is case sensitive, so
    // Spectrum_Display_Lines_And_Text would be a different identifier.
    const juce::Identifier spectrumDisplayLinesAndText            { "Spectrum_Display_Lines_and_Text" };
    const juce::Identifier spectrumDisplaySpectrum                { "Spectrum_Display_Spectrum" };
    const juce::Identifier spectrumDisplayOutlineTop              { "Spectrum_Display_Outline_Top" };
    const juce::Identifier spectrumDisplayOutlineBottom           { "Spectrum_Display_Outline_Bottom" };
    // Six setup colours follow, all with texts starting Spectrum_Display_Setup_: background,
    // button and text for the combo box, then the button, its active state and its text.
    const juce::Identifier spectrumDisplaySetupComboBoxBackground { "Spectrum_Display_Setup_Combo_Box_Background" };
    const juce::Identifier spectrumDisplaySetupComboBoxButton     { "Spectrum_Display_Setup_Combo_Box_Button" };
    const juce::Identifier spectrumDisplaySetupComboBoxText       { "Spectrum_Display_Setup_Combo_Box_Text" };
    const juce::Identifier spectrumDisplaySetupButton             { "Spectrum_Display_Setup_Button" };
    const juce::Identifier spectrumDisplaySetupButtonActive       { "Spectrum_Display_Setup_Button_Active" };
    const juce::Identifier spectrumDisplaySetupButtonText         { "Spectrum_Display_Setup_Button_Text" };

    // Diagram
    const juce::Identifier diagramColourGroup                     { "DiagramColourGroup" };
    // The diagram run is entries 22 to 30: its group and eight colours.
    const juce::Identifier diagramBackground                      { "Diagram_Background" };
    const juce::Identifier diagramCoordinates                     { "Diagram_Coordinates" };
    const juce::Identifier diagramLines                           { "Diagram_Lines" };
    // The text joins NegativeLines without an underscore, where neighbouring texts such as
    // Diagram_Lines use one; copy it exactly when referring to this colour by text.
    const juce::Identifier diagramNegativeLines                   { "Diagram_NegativeLines" };
    const juce::Identifier diagramTreshold                        { "Diagram_Treshold" };
    const juce::Identifier diagramOutline                         { "Diagram_Outline" };
    const juce::Identifier diagramLabels                          { "Diagram_Labels" };
    const juce::Identifier diagramMarker                          { "Diagram_Marker" };

    // Scrolling waveform
    const juce::Identifier scrollingWaveformDisplayGroup          { "ScrollingWaveform_DisplayGroup" };
    // The scrolling waveform run is entries 31 to 39. Its group text,
    // ScrollingWaveform_DisplayGroup, holds an underscore and no Colour, unlike the other group
    // texts, while the colour texts begin Scrolling_Waveform_.
    const juce::Identifier scrollingWaveformBackground            { "Scrolling_Waveform_Background" };
    const juce::Identifier scrollingWaveformWaveform              { "Scrolling_Waveform_Waveform" };
    // Waveform and Waveform1 to Waveform4 are five separate identifiers with five texts; the
    // unnumbered one is not an alias of Waveform1.
    const juce::Identifier scrollingWaveformWaveform1             { "Scrolling_Waveform_Waveform1" };
    const juce::Identifier scrollingWaveformWaveform2             { "Scrolling_Waveform_Waveform2" };
    const juce::Identifier scrollingWaveformWaveform3             { "Scrolling_Waveform_Waveform3" };
    const juce::Identifier scrollingWaveformWaveform4             { "Scrolling_Waveform_Waveform4" };
    const juce::Identifier scrollingWaveformOutline               { "Scrolling_Waveform_Outline" };
    // Last scrolling waveform colour; the plug-in selector entry that follows is number 40 in
    // allInOrder.
    const juce::Identifier scrollingWaveformLabels                { "Scrolling_Waveform_Labels" };

    // Plug-in selector: the one family without a group id
    const juce::Identifier pluginSelectorTabulatorBackground      { "Plugin_Selector_Tabulator_Background" };

    // Flat design
    const juce::Identifier flatDesignColourGroup                  { "FlatDesignColourGroup" };
    // The flat design run fills entries 41 to 105: its group and 64 colours. Up to the fader
    // entries the texts put a double underscore after FlatDesign; a text written with one
    // underscore there would be a different identifier.
    const juce::Identifier flatDesignText                         { "FlatDesign__Text" };
    const juce::Identifier flatDesignDefaultBackground            { "FlatDesign__Default_Background" };
    const juce::Identifier flatDesignDefaultButton                { "FlatDesign__Default_Button" };
    const juce::Identifier flatDesignDefaultButtonText            { "FlatDesign__Default_Button_Text" };
    const juce::Identifier flatDesignDefaultButtonActive          { "FlatDesign__Default_Button_Active" };
    // Gradient steps are numbered from 1 in both name and text; the top gradient has two steps,
    // the surface three and the bottom two.
    const juce::Identifier flatDesignTopGradient1                 { "FlatDesign__Top_Gradient_1" };
    const juce::Identifier flatDesignTopGradient2                 { "FlatDesign__Top_Gradient_2" };
    const juce::Identifier flatDesignTopBottomLine                { "FlatDesign__Top_Bottom_Line" };
    const juce::Identifier flatDesignSurfaceTopLine               { "FlatDesign__Surface_Top_Line" };
    const juce::Identifier flatDesignSurfaceGradient1             { "FlatDesign__Surface_Gradient_1" };
    const juce::Identifier flatDesignSurfaceGradient2             { "FlatDesign__Surface_Gradient_2" };
    const juce::Identifier flatDesignSurfaceGradient3             { "FlatDesign__Surface_Gradient_3" };
    // The text ends in a lowercase 'line', unlike Surface_Top_Line above; Identifier equality is
    // case sensitive, so the exact text matters.
    const juce::Identifier flatDesignSurfaceBottomLine            { "FlatDesign__Surface_Bottom_line" };
    // Here the text runs TopLine together, as Bottom_TopLine, while the surface entry reads
    // Surface_Top_Line with underscores.
    const juce::Identifier flatDesignBottomTopLine                { "FlatDesign__Bottom_TopLine" };
    const juce::Identifier flatDesignBottomGradient1              { "FlatDesign__Bottom_Gradient_1" };
    const juce::Identifier flatDesignBottomGradient2              { "FlatDesign__Bottom_Gradient_2" };
    const juce::Identifier flatDesignSurfaceText                  { "FlatDesign__Surface_Text" };
    // Each of the three surface buttons has a base, a Text and an Active colour, nine entries in
    // all; the top and bottom buttons below repeat the pattern.
    const juce::Identifier flatDesignSurfaceButton1               { "FlatDesign__Surface_Button_1" };
    const juce::Identifier flatDesignSurfaceButton1Text           { "FlatDesign__Surface_Button_1_Text" };
    const juce::Identifier flatDesignSurfaceButton1Active         { "FlatDesign__Surface_Button_1_Active" };
    const juce::Identifier flatDesignSurfaceButton2               { "FlatDesign__Surface_Button_2" };
    const juce::Identifier flatDesignSurfaceButton2Text           { "FlatDesign__Surface_Button_2_Text" };
    const juce::Identifier flatDesignSurfaceButton2Active         { "FlatDesign__Surface_Button_2_Active" };
    const juce::Identifier flatDesignSurfaceButton3               { "FlatDesign__Surface_Button_3" };
    const juce::Identifier flatDesignSurfaceButton3Text           { "FlatDesign__Surface_Button_3_Text" };
    const juce::Identifier flatDesignSurfaceButton3Active         { "FlatDesign__Surface_Button_3_Active" };
    const juce::Identifier flatDesignTopButton                    { "FlatDesign__Top_Button" };
    const juce::Identifier flatDesignTopButtonText                { "FlatDesign__Top_Button_Text" };
    const juce::Identifier flatDesignTopButtonActive              { "FlatDesign__Top_Button_Active" };
    const juce::Identifier flatDesignBottomButton                 { "FlatDesign__Bottom_Button" };
    const juce::Identifier flatDesignBottomButtonText             { "FlatDesign__Bottom_Button_Text" };
    const juce::Identifier flatDesignBottomButtonActive           { "FlatDesign__Bottom_Button_Active" };
    // The foldable panel has two gradient steps and a text colour, then a selection colour with
    // its own Text and Active forms.
    const juce::Identifier flatDesignFoldablePanelGradient1       { "FlatDesign__Foldable_Panel_Gradient_1" };
    const juce::Identifier flatDesignFoldablePanelGradient2       { "FlatDesign__Foldable_Panel_Gradient_2" };
    const juce::Identifier flatDesignFoldablePanelText            { "FlatDesign__Foldable_Panel_Text" };
    const juce::Identifier flatDesignFoldablePanelSelection       { "FlatDesign__Foldable_Panel_Selection" };
    const juce::Identifier flatDesignFoldablePanelSelectionText   { "FlatDesign__Foldable_Panel_Selection_Text" };
    const juce::Identifier flatDesignFoldablePanelSelectionActive { "FlatDesign__Foldable_Panel_Selection_Active" };
    // Slider, indicator and marker are three colours; the fader that follows has three gradient
    // steps and four further parts.
    const juce::Identifier flatDesignSlider                       { "FlatDesign__Slider" };
    const juce::Identifier flatDesignSliderIndicator              { "FlatDesign__Slider_Indicator" };
    const juce::Identifier flatDesignSliderMarker                 { "FlatDesign__Slider_Marker" };
    const juce::Identifier flatDesignFaderGradient1               { "FlatDesign__Fader_Gradient_1" };
    const juce::Identifier flatDesignFaderGradient2               { "FlatDesign__Fader_Gradient_2" };
    const juce::Identifier flatDesignFaderGradient3               { "FlatDesign__Fader_Gradient_3" };
    const juce::Identifier flatDesignFaderOutline                 { "FlatDesign__Fader_Outline" };
    const juce::Identifier flatDesignFaderSpike                   { "FlatDesign__Fader_Spike" };
    const juce::Identifier flatDesignFaderMarker                  { "FlatDesign__Fader_Marker" };
    const juce::Identifier flatDesignFaderRipple                  { "FlatDesign__Fader_Ripple" };
    // From here to the end the texts put a single underscore after FlatDesign, so
    // FlatDesign__Combo_Box_Background, with two, would not equal this identifier even though the
    // C++ names keep one pattern.
    const juce::Identifier flatDesignComboBoxBackground           { "FlatDesign_Combo_Box_Background" };
    const juce::Identifier flatDesignComboBoxButton               { "FlatDesign_Combo_Box_Button" };
    const juce::Identifier flatDesignComboBoxText                 { "FlatDesign_Combo_Box_Text" };
    const juce::Identifier flatDesignComboBoxOutline              { "FlatDesign_Combo_Box_Outline" };
    // The floating panel has text and slider colours and a button with Text and Active forms,
    // entries 94 to 98 of allInOrder.
    const juce::Identifier flatDesignFloatingPanelText            { "FlatDesign_Floating_Panel_Text" };
    const juce::Identifier flatDesignFloatingPanelSlider          { "FlatDesign_Floating_Panel_Slider" };
    const juce::Identifier flatDesignFloatingPanelButton          { "FlatDesign_Floating_Panel_Button" };
    const juce::Identifier flatDesignFloatingPanelButtonText      { "FlatDesign_Floating_Panel_Button_Text" };
    const juce::Identifier flatDesignFloatingPanelButtonActive    { "FlatDesign_Floating_Panel_Button_Active" };
    // The two file tree colours, entries 99 and 100, cover its text and its lines.
    const juce::Identifier flatDesignFileTreeText                 { "FlatDesign_File_Tree_Text" };
    const juce::Identifier flatDesignFileTreeLines                { "FlatDesign_File_Tree_Lines" };
    // The level meter's five colours end the run: outline, three colours named green, yellow and
    // red as separate identifiers, and background.
    const juce::Identifier flatDesignLevelMeterOutline            { "FlatDesign_Level_Meter_Outline" };
    const juce::Identifier flatDesignLevelMeterGreen              { "FlatDesign_Level_Meter_Green" };
    const juce::Identifier flatDesignLevelMeterYellow             { "FlatDesign_Level_Meter_Yellow" };
    const juce::Identifier flatDesignLevelMeterRed                { "FlatDesign_Level_Meter_Red" };
    // Last definition, entry 105, so it is also the last pointer in allInOrder.
    const juce::Identifier flatDesignLevelMeterBackground         { "FlatDesign_Level_Meter_Background" };

    // Each pointee is built by this file's start-up code, and code run during another file's
    // start-up has no guaranteed order with it, so reading these then may meet an unbuilt
    // identifier. Size 105 must match the header: a longer initializer fails to compile, a shorter
    // one leaves trailing null pointers.
    const std::array<const juce::Identifier*, 105> allInOrder
    {
        &toolTipColourGroup, &toolTipColour, &hostColourGroup, &pluginHostAudioWireColour,
        &pluginHostMidiWireColour, &spectrumDisplayColourGroup, &spectrumDisplayBackgroundTop, &spectrumDisplayBackgroundBottom,
        &spectrumDisplayOuterBackgroundTop, &spectrumDisplayOuterBackgroundBottom, &spectrumDisplayOuterBackground, &spectrumDisplayLinesAndText,
        &spectrumDisplaySpectrum, &spectrumDisplayOutlineTop, &spectrumDisplayOutlineBottom, &spectrumDisplaySetupComboBoxBackground,
        &spectrumDisplaySetupComboBoxButton, &spectrumDisplaySetupComboBoxText, &spectrumDisplaySetupButton, &spectrumDisplaySetupButtonActive,
        &spectrumDisplaySetupButtonText, &diagramColourGroup, &diagramBackground, &diagramCoordinates,
        &diagramLines, &diagramNegativeLines, &diagramTreshold, &diagramOutline,
        &diagramLabels, &diagramMarker, &scrollingWaveformDisplayGroup, &scrollingWaveformBackground,
        &scrollingWaveformWaveform, &scrollingWaveformWaveform1, &scrollingWaveformWaveform2, &scrollingWaveformWaveform3,
        &scrollingWaveformWaveform4, &scrollingWaveformOutline, &scrollingWaveformLabels, &pluginSelectorTabulatorBackground,
        &flatDesignColourGroup, &flatDesignText, &flatDesignDefaultBackground, &flatDesignDefaultButton,
        &flatDesignDefaultButtonText, &flatDesignDefaultButtonActive, &flatDesignTopGradient1, &flatDesignTopGradient2,
        &flatDesignTopBottomLine, &flatDesignSurfaceTopLine, &flatDesignSurfaceGradient1, &flatDesignSurfaceGradient2,
        &flatDesignSurfaceGradient3, &flatDesignSurfaceBottomLine, &flatDesignBottomTopLine, &flatDesignBottomGradient1,
        &flatDesignBottomGradient2, &flatDesignSurfaceText, &flatDesignSurfaceButton1, &flatDesignSurfaceButton1Text,
        &flatDesignSurfaceButton1Active, &flatDesignSurfaceButton2, &flatDesignSurfaceButton2Text, &flatDesignSurfaceButton2Active,
        &flatDesignSurfaceButton3, &flatDesignSurfaceButton3Text, &flatDesignSurfaceButton3Active, &flatDesignTopButton,
        &flatDesignTopButtonText, &flatDesignTopButtonActive, &flatDesignBottomButton, &flatDesignBottomButtonText,
        &flatDesignBottomButtonActive, &flatDesignFoldablePanelGradient1, &flatDesignFoldablePanelGradient2, &flatDesignFoldablePanelText,
        &flatDesignFoldablePanelSelection, &flatDesignFoldablePanelSelectionText, &flatDesignFoldablePanelSelectionActive, &flatDesignSlider,
        &flatDesignSliderIndicator, &flatDesignSliderMarker, &flatDesignFaderGradient1, &flatDesignFaderGradient2,
        &flatDesignFaderGradient3, &flatDesignFaderOutline, &flatDesignFaderSpike, &flatDesignFaderMarker,
        &flatDesignFaderRipple, &flatDesignComboBoxBackground, &flatDesignComboBoxButton, &flatDesignComboBoxText,
        &flatDesignComboBoxOutline, &flatDesignFloatingPanelText, &flatDesignFloatingPanelSlider, &flatDesignFloatingPanelButton,
        &flatDesignFloatingPanelButtonText, &flatDesignFloatingPanelButtonActive, &flatDesignFileTreeText, &flatDesignFileTreeLines,
        &flatDesignLevelMeterOutline, &flatDesignLevelMeterGreen, &flatDesignLevelMeterYellow, &flatDesignLevelMeterRed,
        &flatDesignLevelMeterBackground
    };
}
