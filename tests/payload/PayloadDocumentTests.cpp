/*
 * Checks the embedded banner JPEG and manual PDF: the banner must decode at 1500 × 150 and be a
 * progressive JFIF image with three components, and the manual must begin as PDF 1.4 and render
 * through the external pdftoppm tool without output.
 */
#include "SetupPayload.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

namespace
{
    constexpr unsigned char jpegMarkerStart = 0xff;
    constexpr unsigned char startOfScan = 0xda;
    constexpr unsigned char progressiveFrame = 0xc2;

    /** The payload of the first JPEG segment with this marker, or an empty block. */
    juce::MemoryBlock findJpegSegment (const char* data, int size, unsigned char marker)
    {
        auto* bytes = reinterpret_cast<const unsigned char*> (data);
        for (int pos = 2; pos + 4 <= size && bytes[pos] == jpegMarkerStart; )
        {
            const int length = (bytes[pos + 2] << 8) | bytes[pos + 3];
            if (bytes[pos + 1] == marker && pos + 2 + length <= size)
                return { data + pos + 4, (size_t) length - 2 };
            if (bytes[pos + 1] == startOfScan)
                break;
            pos += 2 + length;
        }
        return {};
    }
}

TEST (PayloadBanner, DecodesAs1500By150)
{
    auto image = juce::ImageCache::getFromMemory (SetupPayload::bannerJpg, SetupPayload::bannerJpgSize);

    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1500);
    EXPECT_EQ (image.getHeight(), 150);
}

TEST (PayloadBanner, IsAProgressiveJfifImageWithThreeComponents)
{
    // Five bytes, so the trailing zero copied from the literal is compared too.
    const juce::MemoryBlock jfifHeader (SetupPayload::bannerJpg + 6, 5);
    EXPECT_EQ (jfifHeader, juce::MemoryBlock ("JFIF", 5));

    auto frame = findJpegSegment (SetupPayload::bannerJpg, SetupPayload::bannerJpgSize, progressiveFrame);
    ASSERT_GE (frame.getSize(), 6u);
    // In a frame payload the component count follows precision (1 byte), height (2) and width (2).
    EXPECT_EQ ((int) frame[5], 3);
}

TEST (PayloadManual, IsAPdf14Document)
{
    const juce::String start (SetupPayload::manualPdf, 8);
    EXPECT_EQ (start, "%PDF-1.4");
}

TEST (PayloadManual, RendersWithPdftoppm)
{
    // -singlefile writes the page to the prefix plus ".png", so the prefix is pageImage's path
    // without its extension and the image lands in the temporary file.
    const juce::TemporaryFile manual (".pdf");
    ASSERT_TRUE (manual.getFile().replaceWithData (SetupPayload::manualPdf, (size_t) SetupPayload::manualPdfSize));
    const juce::TemporaryFile pageImage (".png");
    const auto imagePrefix = pageImage.getFile().withFileExtension ({});

    juce::ChildProcess pdftoppm;
    ASSERT_TRUE (pdftoppm.start (juce::StringArray { "pdftoppm", "-r", "30", "-png", "-singlefile", "-f", "1",
                                                     manual.getFile().getFullPathName(),
                                                     imagePrefix.getFullPathName() }))
        << "pdftoppm (poppler-utils) is needed by this test";
    const auto output = pdftoppm.readAllProcessOutput();
    EXPECT_EQ (pdftoppm.getExitCode(), 0u) << output;
    // Any warning from pdftoppm fails the test even when it exits with 0.
    EXPECT_TRUE (output.isEmpty()) << output;

    auto page = juce::ImageFileFormat::loadFrom (pageImage.getFile());
    ASSERT_TRUE (page.isValid());
    EXPECT_GT (page.getWidth(), 200);
}
