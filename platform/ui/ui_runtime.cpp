#include "platform/ui/ui_runtime.h"

#include "platform/base/post_queue.h"
#include "platform/ui/window_record.h"

#include <QApplication>
#include <QSocketNotifier>

#include <thread>

namespace {

std::thread::id g_uiThread;
bool g_uiThreadKnown = false;
bool g_wakeInstalled = false;

// Posted messages arrive through the queue's eventfd, watched by the Qt loop.
void InstallWakeUp() {
    if (g_wakeInstalled)
        return;
    g_wakeInstalled = true;
    const int fd = GetPostedMessageWakeFd();
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated,
                     [] { DrainPostedMessages(DispatchPostedMessage, nullptr); });
}

} // namespace

void EnsureUiRuntime(int argc, char** argv) {
    if (!QCoreApplication::instance()) {
        // Qt keeps references to the argument count and vector for the application's life.
        static int s_argc = 1;
        static char s_name[] = "qv7";
        static char* s_default[] = {s_name, nullptr};
        static char** s_argv = s_default;
        if (argc > 0 && argv) {
            s_argc = argc;
            s_argv = argv;
        }
        new QApplication(s_argc, s_argv);
    }
    if (!g_uiThreadKnown) {
        g_uiThread = std::this_thread::get_id();
        g_uiThreadKnown = true;
    }
    InstallWakeUp();
}

bool IsUiRuntimeReady() {
    return QCoreApplication::instance() != nullptr;
}

bool IsUiThread() {
    return !g_uiThreadKnown || std::this_thread::get_id() == g_uiThread;
}

// Fontconfig, under Qt's font database, keeps caches that it frees only at its own exit, which Qt never
// calls; leak checking in sanitized builds must not count them.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
