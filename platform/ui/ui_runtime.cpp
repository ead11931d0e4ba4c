#include "platform/ui/ui_runtime.h"

#include "platform/base/post_queue.h"
#include "platform/ui/window_record.h"

#include <QApplication>
#include <QSocketNotifier>

#include <atomic>
#include <dlfcn.h>
#include <thread>

namespace {

// Other threads ask IsUiThread (through SendMessage and window creation) at any time, also while the
// user-interface thread makes the runtime.
std::atomic<std::thread::id> g_uiThread{};
std::atomic<bool> g_uiThreadKnown{false};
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

// Whether an X server answers on the display, asked through libxcb (which Qt's X11 platform uses
// too) so that nothing here links it.
bool IsXDisplayReachable(const QByteArray& display) {
    void* library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return false;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(library, "xcb_disconnect"));
    bool reachable = false;
    if (connect && hasError && disconnect) {
        // A failed connection is an object too, which has to be freed.
        void* connection = connect(display.constData(), nullptr);
        reachable = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    ::dlclose(library);
    return reachable;
}

// X11 is the platform the pages are drawn for, pixel by pixel: unless a platform was chosen, an X
// display that answers (XWayland included) is used.
void PreferX11() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty() && IsXDisplayReachable(display))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

void EnsureUiRuntime(int argc, char** argv) {
    if (!QCoreApplication::instance()) {
        PreferX11();
        // Qt keeps references to the argument count and vector for the application's life.
        static int s_argc = 1;
        static char s_name[] = "qv7";
        static char* s_default[] = {s_name, nullptr};
        static char** s_argv = s_default;
        if (argc > 0 && argv) {
            s_argc = argc;
            s_argv = argv;
        }
        // Whole device pixels per logical pixel: a fractional factor would draw the one-pixel lines of
        // the pages and controls one or two pixels wide by turns.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
        new QApplication(s_argc, s_argv);
    }
    if (!g_uiThreadKnown.load(std::memory_order_acquire)) {
        g_uiThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
        g_uiThreadKnown.store(true, std::memory_order_release);
    }
    InstallWakeUp();
}

bool IsUiRuntimeReady() {
    return QCoreApplication::instance() != nullptr;
}

bool IsUiThread() {
    if (!g_uiThreadKnown.load(std::memory_order_acquire))
        return true;
    return std::this_thread::get_id() == g_uiThread.load(std::memory_order_relaxed);
}
