#pragma once

/** Every file that the setup installs, and the banner that its windows show,
    compiled into the program unchanged: one read-only byte array per file, each
    with a size constant that counts exactly its bytes.

    The arrays exist from program start and for the whole run; nothing writes to
    them or frees them. Always pass an entry together with its own size constant.
*/
namespace SetupPayload
{
    /** Zip archive of the Audio Unit bundle; its first entry is "VYR2.component/". */
    extern const char* const auPluginZip;
    extern const int auPluginZipSize;

    /** Zip archive of the VST bundle; its first entry is "VYR2.vst/". */
    extern const char* const vstPluginZip;
    extern const int vstPluginZipSize;

    /** The user manual, a PDF 1.4 document, installed beside the settings file. */
    extern const char* const manualPdf;
    extern const int manualPdfSize;
    constexpr const char* manualPdfInstallName = "VYR2_Manual.pdf";

    // The ten factory impulse-response files, in the order in which they are installed.
    extern const char* const ordwensLivingRoomVyr;
    extern const int ordwensLivingRoomVyrSize;
    extern const char* const recordingStudioStereoVyr;
    extern const int recordingStudioStereoVyrSize;
    extern const char* const recordingStudioTrueStereoVyr;
    extern const int recordingStudioTrueStereoVyrSize;
    extern const char* const churchStereoVyr;
    extern const int churchStereoVyrSize;
    extern const char* const churchTrueStereoVyr;
    extern const int churchTrueStereoVyrSize;
    extern const char* const theatreStereoVyr;
    extern const int theatreStereoVyrSize;
    extern const char* const theatreTrueStereoVyr;
    extern const int theatreTrueStereoVyrSize;
    extern const char* const jazzChamberStereoVyr;
    extern const int jazzChamberStereoVyrSize;
    extern const char* const jazzChamberTrueStereoVyr;
    extern const int jazzChamberTrueStereoVyrSize;
    extern const char* const pinkNoiseVyr;
    extern const int pinkNoiseVyrSize;

    /** The banner: a progressive JPEG of 1500 x 150 pixels; the setup page shows its
        left 680 columns. Not installed. */
    extern const char* const bannerJpg;
    extern const int bannerJpgSize;

    /** One factory impulse file: the name it is installed under and its bytes. */
    struct FactoryImpulseFile
    {
        const char* installName;
        const char* data;
        int size;
    };

    constexpr int numFactoryImpulseFiles = 10;

    /** The factory files in install order, "Ordwens Living Room.vyr" first and
        "Pink Noise.vyr" last; each row carries the entry and size constant above. */
    extern const FactoryImpulseFile factoryImpulseFiles[numFactoryImpulseFiles];
}
