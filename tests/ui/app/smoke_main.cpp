// The workstation's smoke run: the real application starts (offscreen, with the null audio device and
// settings in a temporary folder), loads the default project, plays the demo song for one second
// through the null sink, and ends through File > Exit. Exit code 0 only when all of that happened and
// no message box appeared on the way.

#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "model/project.h"
#include "platform/shell/program_paths.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/view.h"
#include "platform/ui/window_timers.h"
#include "ui/app/engine_lifetime.h"
#include "ui/app/main_app.h"
#include "ui/app/main_frame.h"
#include "ui/app/workstation_globals.h"
#include "ui/documents/main_doc.h"
#include "ui/settings/settings_keys.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr UINT kStepMilliseconds = 100;
constexpr int kPlaySteps = 10; // one second of playing

bool s_bFailed = false;

void Fail(const char* what) {
    std::fprintf(stderr, "smoke: %s\n", what);
    s_bFailed = true;
}

class CSmokeApp : public CMainApp {
public:
    int Run() override {
        SetMessageBoxAnswerer([](const tagMessageBoxRequest& request) {
            std::fprintf(stderr, "smoke: message box \"%s\"\n", request.strText.GetString());
            s_bFailed = true;
            return IDOK;
        });
        m_token = GetWindowTimerService().Start(kStepMilliseconds, [this] { Step(); });
        return CMainApp::Run();
    }

private:
    void Step() {
        ++m_nSteps;
        if (m_nSteps == 1)
            Start();
        else if (m_nSteps == 1 + kPlaySteps)
            Finish();
    }

    void Start() {
        CheckStart();
        m_pMainWnd->SendMessage(WM_COMMAND, ID_TRANSPORT_PLAY);
        if (GetRunningPlayer() == nullptr || !GetRunningPlayer()->IsFlagSet(kSeqActive))
            Fail("the song does not play");
    }

    void CheckStart() {
        if (g_pMainDoc == nullptr || g_pMainDoc->GetSong().GetReferenceCount() == 0)
            Fail("the default project's demo song is not loaded");
        CSynthEngine* engine = GetRunningEngine();
        if (engine == nullptr || engine->GetStreamer() == nullptr)
            Fail("no audio streamer runs");
        CString title;
        m_pMainWnd->GetWindowText(title);
        if (title.Find(kWorkstationAppName) != 0)
            Fail("the window title does not start with the application's name");
        auto* frame = GetWorkstationFrame();
        CRect client;
        if (frame == nullptr || frame->GetActiveView() == nullptr)
            Fail("the frame has no page");
        else {
            frame->GetActiveView()->GetClientRect(&client);
            if (client.Width() != kPageClientWidth || client.Height() != kPageClientHeight)
                Fail("the page is not 982 x 692 pixels");
        }
    }

    void Finish() {
        GetWindowTimerService().Stop(m_token);
        // The sample clock moves only as blocks are rendered, so this shows the null sink pulling them.
        const double dPosition = GetRunningPlayer() != nullptr ? GetRunningPlayer()->GetPosition() : 0.0;
        if (dPosition <= 0.0)
            Fail("the song did not move in a second of playing");
        std::fprintf(stderr, "smoke: the sample clock stands at %.0f after a second\n", dPosition);
        m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT);
    }

    std::uint64_t m_token = 0;
    int m_nSteps = 0;
};

CSmokeApp theApp;

} // namespace

int main(int argc, char** argv) {
    // Settings and desktop files go to a folder of this run only.
    std::string folder = (std::filesystem::temp_directory_path() / "qv7-smoke-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return 2;
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    ::setenv("QV7_AUDIO_API", "null", 1);
    if (!std::filesystem::exists(FindProgramDataFile(kDefaultProjectFileName).GetString()))
        Fail("default.qv7 is not beside the program");
    const int nExit = AfxWinMain(argc, argv);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (nExit != 0)
        std::fprintf(stderr, "smoke: exit code %d\n", nExit);
    return nExit != 0 || s_bFailed ? 1 : 0;
}
