// The hardened XML reader against JUCE's own parser, on impulse headers as the writer
// writes them. Each contender builds its tree and frees it inside the timing.
#include "XmlReader.h"

#include <benchmark/benchmark.h>

namespace
{
    /** A header with `numPresets` presets whose data are `dataLength` characters each. */
    juce::String headerText (int numPresets, int dataLength)
    {
        juce::XmlElement header ("VyrImpulseFile");
        header.setAttribute ("version", "2.1");
        header.setAttribute ("samplerate", "48000");

        auto* pool = header.createNewChildElement ("IRSamplePool");
        pool->setAttribute ("number", 4);

        for (int channel = 0; channel < 4; ++channel)
        {
            auto* data = pool->createNewChildElement ("AudioSampleData");
            data->setAttribute ("channel", channel);
            data->setAttribute ("NumSamples", 288000);
        }

        auto* presets = header.createNewChildElement ("presets");
        // A fixed seed gives the same preset data on every run, so timings compare across runs.
        juce::Random random (1);

        for (int i = 0; i < numPresets; ++i)
        {
            juce::String data;

            // Each pass appends a whole fragment, so the text can run past dataLength. The
            // substring below cuts every preset's data to exactly dataLength characters. The
            // fragment's angle brackets and quotes sit inside an attribute value, so the writer
            // has to escape them, and both parsers have to decode them again.
            while (data.length() < dataLength)
                data << "<p n=\"" << random.nextInt (1000) << "\" v=\"" << random.nextFloat() << "\"/> ";

            auto* preset = presets->createNewChildElement ("Preset");
            preset->setAttribute ("preset_name", "Preset " + juce::String (i));
            preset->setAttribute ("preset_data", data.substring (0, dataLength));
        }

        juce::XmlElement::TextFormat format;
        format.customEncoding = "UTF-8";
        format.lineWrapLength = 60;
        return header.toString (format);
    }

    const juce::String& document (int which)
    {
        // A function-local static, so the three documents are built once, on first call, before
        // either timed loop, and both parsers read the same text. The index is the benchmark
        // argument: 0, 1 or 2.
        static const juce::String documents[] = { headerText (20, 200), headerText (2000, 200), headerText (4, 250000) };
        return documents[which];
    }

    void setLabel (benchmark::State& state)
    {
        const auto& text = document ((int) state.range (0));
        // Throughput is the document's UTF-8 byte size times the iterations. Both parsers are
        // charged the same bytes for each argument, so their rates compare directly.
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
    }

    void BM_XmlReader (benchmark::State& state)
    {
        const auto& text = document ((int) state.range (0));

        // The parsed tree is a temporary destroyed at the end of each statement, so freeing it
        // falls inside the timing. DoNotOptimize keeps the parse from being dropped.
        for (auto _ : state)
            benchmark::DoNotOptimize (XmlReader::parse (text));

        setLabel (state);
    }

    void BM_JuceXmlDocument (benchmark::State& state)
    {
        const auto& text = document ((int) state.range (0));

        // The element returned here is freed before the next iteration, which matches how
        // XmlReader's result is treated.
        for (auto _ : state)
            benchmark::DoNotOptimize (juce::XmlDocument (text).getDocumentElement());

        setLabel (state);
    }
}

// 0: 20 short presets (a few KB), 1: 2,000 short presets, 2: 4 presets of 250,000 characters.
BENCHMARK (BM_XmlReader)->Arg (0)->Arg (1)->Arg (2);
BENCHMARK (BM_JuceXmlDocument)->Arg (0)->Arg (1)->Arg (2);

BENCHMARK_MAIN();
