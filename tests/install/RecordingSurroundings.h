#pragma once

#include "InstallationSurroundings.h"

#include <vector>

/** Surroundings that record what an installation shows, answer the create-folder question as told and only count the pumps. */
class RecordingSurroundings final : public InstallationSurroundings
{
public:
    struct Question
    {
        juce::String title, message, buttonText;
    };

    void appendLogLine (const juce::String& text) override
    {
        lines.add (text);
        logText << text << "\n";
    }

    void showError (const juce::String& text) override     { errors.add (text); }
    void pump (int milliseconds) override                   { pumps.push_back (milliseconds); }

    bool askToCreateFolder (const juce::String& title, const juce::String& question,
                            const juce::String& createButtonText, const juce::String& abortButtonText) override
    {
        questions.push_back ({ title, question, createButtonText + "|" + abortButtonText });
        return answerYes;
    }

    bool answerYes = true;

    juce::StringArray lines;        ///< every log line, errors included
    juce::String logText;           ///< the log as the user reads it
    juce::StringArray errors;       ///< the errors shown, in order
    std::vector<Question> questions;
    std::vector<int> pumps;
};
