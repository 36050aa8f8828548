// libFuzzer target: every input is a header text, read both ways a "vyr" file carries
// it: as the outer document, and coded as the "cfh_data" of a plain outer one. What
// the reader accepts is written again by JUCE's writer, and that text must read the
// same through the reader and through juce::XmlDocument.
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseRecordCoding.h"
#include "XmlReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
    std::unique_ptr<juce::XmlElement> readHeaderString (const juce::String& text)
    {
        juce::MemoryOutputStream bytes;
        bytes.writeString (text);
        juce::MemoryInputStream stream (bytes.getData(), bytes.getDataSize(), false);
        return readImpulseHeaderXml (stream);
    }

    void expectJuceReadsTheWrittenTreeAlike (const juce::XmlElement& document)
    {
        auto written = createHeaderDocumentText (document);
        auto ours = XmlReader::parse (written);

        // JUCE's parser cannot read every name that XML allows; there is nothing to compare then.
        auto juces = juce::XmlDocument (written).getDocumentElement();

        if (ours == nullptr || (juces != nullptr && ! ours->isEquivalentTo (juces.get(), false)))
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    auto* bytes = reinterpret_cast<const char*> (data);
    auto* zero = static_cast<const char*> (std::memchr (bytes, 0, size));
    auto text = ImpulseRecordCoding::stringFromBytes (bytes, zero != nullptr ? (size_t) (zero - bytes) : size);

    auto outer = readHeaderString (text);

    juce::XmlElement coded (ImpulseFormat::rootTag);
    coded.setAttribute (ImpulseFormat::Attribute::version, ImpulseFormat::currentVersion);
    coded.setAttribute (ImpulseFormat::Attribute::cfhData, encodeCfhData (text));
    auto inner = readHeaderString (createHeaderDocumentText (coded));

    if ((outer == nullptr) != (inner == nullptr) && ! text.contains (ImpulseFormat::Attribute::cfhData))
        std::abort();   // one text, two verdicts

    if (outer != nullptr)
        expectJuceReadsTheWrittenTreeAlike (*outer);

    return 0;
}
