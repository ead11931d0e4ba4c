// The buffer size: the field in frames of the configuration's own format, the latency it gives, the
// bytes on OK, and nothing to change without a sample rate.
#include "ui/dialogs/dlg_buffersize.h"

#include "resources/dialogs/main/buffer_size_dialog.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"

namespace {

using BufferSizeTest = DialogTest;

// Fills the configuration by member order, with the first two members the same for every case.
// dwBytes is the whole buffer in bytes: 8820 bytes of 16-bit stereo are 8820 / 4 = 2205 frames,
// which last 50 ms at 44100 Hz.
tagAudioStreamerConfig Config(DWORD dwRate, DWORD dwBits, DWORD dwChannels, DWORD dwBytes) {
    return {AUDIO_STREAMER_PRIMARY, 0, dwRate, dwBits, dwChannels, dwBytes};
}

// Holds what the dialog showed, copied out while its window exists, because the checks run after
// the modal run has ended and the controls can no longer be read.
struct tagShown {
    CString rate, format, frameBytes, latency, frames;
    bool fieldEnabled = false;
    bool okEnabled = false;
};

// The initialisers follow the member order of tagShown, and five of them are strings, so a swapped
// pair would still compile. The frames are trimmed so that blanks around the number do not matter
// to the comparison.
tagShown ShownBy(CDialog& d) {
    return {TextOf(d, IDC_BUFFER_RATE),
            TextOf(d, IDC_BUFFER_FORMAT),
            TextOf(d, IDC_BUFFER_FRAME_BYTES),
            TextOf(d, IDC_BUFFER_LATENCY),
            TextOf(d, IDC_BUFFER_FRAMES).Trim(),
            IsItemEnabled(d, IDC_BUFFER_FRAMES),
            IsItemEnabled(d, IDOK)};
}

TEST_F(BufferSizeTest, TheDialogShowsTheConfigurationInFramesOfItsOwnFormat) {
    // A frame is channels times bits / 8 bytes, and the latency is frames / rate. 4000 bytes at 4
    // bytes per frame are 1000 frames, and 1000 / 44100 s is 22.676 ms when rounded to three
    // decimals. The row without a rate expects the stereo 16-bit texts although its configuration
    // is all zero, dashes for rate and latency, and one frame in a disabled field.
    const struct {
        const char* pszCase;
        tagAudioStreamerConfig config;
        const char* pszRate;
        const char* pszFormat;
        const char* pszFrameBytes;
        const char* pszLatency;
        const char* pszFrames;
        bool bEnabled;
    } cases[] = {
        {"the default", Config(44100, 16, 2, 8820), "44100 Hz", "Stereo, 16 Bits per Sample",
         "(4 Bytes per Sample)", "50.000 ms", "2205", true},
        {"16-bit mono", Config(48000, 16, 1, 960), "48000 Hz", "Mono, 16 Bits per Sample",
         "(2 Bytes per Sample)", "10.000 ms", "480", true},
        {"8-bit mono", Config(22050, 8, 1, 2205), "22050 Hz", "Mono, 8 Bits per Sample",
         "(1 Byte per Sample)", "100.000 ms", "2205", true},
        {"latency not a whole number", Config(44100, 16, 2, 4000), "44100 Hz", "Stereo, 16 Bits per Sample",
         "(4 Bytes per Sample)", "22.676 ms", "1000", true},
        {"no rate", Config(0, 0, 0, 0), "---", "Stereo, 16 Bits per Sample", "(4 Bytes per Sample)", "---",
         "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CDlgBuffersize dialog(c.config);
        tagShown shown;
        // The steps have to close the dialog themselves, as RunModal returns only when the modal
        // loop ends.
        RunModal(dialog, [&](CDialog& d) {
            shown = ShownBy(d);
            ClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(shown.rate, c.pszRate);
        EXPECT_EQ(shown.format, c.pszFormat);
        EXPECT_EQ(shown.frameBytes, c.pszFrameBytes);
        EXPECT_EQ(shown.latency, c.pszLatency);
        EXPECT_EQ(shown.frames, c.pszFrames);
        EXPECT_EQ(shown.fieldEnabled, c.bEnabled);
        EXPECT_EQ(shown.okEnabled, c.bEnabled);
        // Zero stands for no new size: after Cancel the dialog does not hand back the bytes it was
        // opened with.
        EXPECT_EQ(dialog.GetBufferSize(), 0u);
    }
}

TEST_F(BufferSizeTest, ATypedBufferShowsItsLatencyAndOkGivesItsBytes) {
    // The bytes follow from the frames: 441 * 4 = 1764, 4800 * 2 = 9600 for mono, and 99999 is cut
    // to 32768 frames, which makes 131072 bytes and 32768 / 44100 s = 743.039 ms.
    const struct {
        const char* pszCase;
        tagAudioStreamerConfig config;
        const char* pszTyped;
        const char* pszLatency;
        DWORD dwFrames;
        DWORD dwBytes;
    } cases[] = {
        {"441 frames at 44100 Hz", Config(44100, 16, 2, 8820), "441", "10.000 ms", 441, 1764},
        {"too many frames stop at the limit", Config(44100, 16, 2, 8820), "99999", "743.039 ms", 32768,
         131072},
        {"16-bit mono", Config(48000, 16, 1, 960), "4800", "100.000 ms", 4800, 9600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CDlgBuffersize dialog(c.config);
        CString latency;
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               TypeInto(d, IDC_BUFFER_FRAMES, c.pszTyped);
                               d.GotoDlgCtrl(d.GetDlgItem(IDCANCEL)); // committed as the focus leaves
                               // Read after the focus has moved, since the latency follows the
                               // committed number, and before OK, which takes the window away.
                               latency = TextOf(d, IDC_BUFFER_LATENCY);
                               ClickButton(d, IDOK);
                           }),
                  IDOK);
        EXPECT_EQ(latency, c.pszLatency);
        EXPECT_EQ(dialog.GetBufferFrames(), c.dwFrames);
        EXPECT_EQ(dialog.GetBufferSize(), c.dwBytes);
    }
}

TEST_F(BufferSizeTest, EnterWhileTypingTakesTheTypedBufferAndCancelGivesNone) {
    // Unlike the test above, nothing moves the focus out of the field first, so OK itself has to
    // take the number that is still being typed.
    CDlgBuffersize typed(Config(44100, 16, 2, 8820));
    EXPECT_EQ(RunModal(typed,
                       [](CDialog& d) {
                           TypeInto(d, IDC_BUFFER_FRAMES, "882");
                           PressEnter(d);
                       }),
              IDOK);
    // 882 frames of 4 bytes.
    EXPECT_EQ(typed.GetBufferSize(), 3528u);
    CDlgBuffersize cancelled(Config(44100, 16, 2, 8820));
    EXPECT_EQ(RunModal(cancelled,
                       [](CDialog& d) {
                           TypeInto(d, IDC_BUFFER_FRAMES, "882");
                           ClickButton(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(cancelled.GetBufferSize(), 0u);
    EXPECT_EQ(cancelled.GetBufferFrames(), 0u);
}

TEST_F(BufferSizeTest, PicturesOfTheBufferSize) {
    CDlgBuffersize dialog(Config(44100, 16, 2, 8820));
    EXPECT_TRUE(DumpDialog(dialog, "dialog_buffer_size"));
    // The second picture shows the disabled state of a configuration without a sample rate, under
    // a name of its own so that both pictures are kept.
    CDlgBuffersize none(Config(0, 0, 0, 0));
    EXPECT_TRUE(DumpDialog(none, "dialog_buffer_size_without_rate"));
}

} // namespace
