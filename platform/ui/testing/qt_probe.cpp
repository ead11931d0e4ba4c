/*
 * Looks at and drives the Qt side of windows, reaching it from a CWnd through its window record:
 * the bridge leads to a control's Qt widget, the peer to the window's own widget. Two logs live in
 * file-level state: the bridge log, filled by an observer between StartBridgeLog and
 * StopBridgeLog, and the Qt warning log, filled by a message handler between its own start and
 * stop. The remaining functions play the part of the input method, the window manager or a Qt
 * timer.
 */
#include "platform/ui/testing/qt_probe.h"

#include "platform/ui/font.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace {

std::vector<std::string> g_log;

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

std::string PointText(const QMouseEvent& event) {
    const QPoint p = event.position().toPoint();
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// A key event that carries text is logged by that text, before its key is looked at, so Backspace
// gets its name only when the event has no text. Event types without a case are logged by number,
// so that an unexpected one still shows in a test's comparison.
void LogForward(HWND, const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        const char* kind = event.type() == QEvent::KeyPress ? "key " : "keyup ";
        if (!key.text().isEmpty())
            g_log.push_back("text " + Utf8(key.text()));
        else if (key.key() == Qt::Key_Backspace)
            g_log.push_back(std::string(kind) + "backspace");
        else
            g_log.push_back(kind + Utf8(QKeySequence(key.key()).toString()));
        break;
    }
    case QEvent::MouseButtonPress:
        g_log.push_back("press " + PointText(static_cast<const QMouseEvent&>(event)));
        break;
    case QEvent::MouseButtonRelease:
        g_log.push_back("release " + PointText(static_cast<const QMouseEvent&>(event)));
        break;
    case QEvent::MouseButtonDblClick:
        g_log.push_back("dblclick " + PointText(static_cast<const QMouseEvent&>(event)));
        break;
    case QEvent::MouseMove:
        g_log.push_back("move " + PointText(static_cast<const QMouseEvent&>(event)));
        break;
    case QEvent::Wheel:
        g_log.push_back("wheel " + std::to_string(static_cast<const QWheelEvent&>(event).angleDelta().y()));
        break;
    case QEvent::InputMethod:
        g_log.push_back("compose " + Utf8(static_cast<const QInputMethodEvent&>(event).preeditString()));
        break;
    default:
        g_log.push_back("event " + std::to_string(static_cast<int>(event.type())));
        break;
    }
}

COLORREF FromQColor(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

void SendInputMethodEvent(QInputMethodEvent& event) {
    if (QWidget* focus = QApplication::focusWidget())
        QCoreApplication::sendEvent(focus, &event);
}

} // namespace

bool GetQtControlState(CWnd* pWnd, tagQtControlState& state) {
    const CWindowRecord* record = RecordOf(pWnd);
    if (!record || !record->bridge || !record->bridge->Widget())
        return false;
    QWidget* widget = record->bridge->Widget();
    // Fields that the widget's type does not supply keep their defaults; alignment, for one, is
    // read from a line edit but not from a plain text edit.
    state = tagQtControlState{};
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        state.text = CString(line->text().toUtf8().constData());
        state.caret = line->cursorPosition();
        // QLineEdit::selectionStart() is -1 without a selection, so both ends start at the caret
        // and are replaced when there is one.
        state.selectionStart = state.selectionEnd = state.caret;
        if (line->hasSelectedText()) {
            state.selectionStart = line->selectionStart();
            // QString counts UTF-16 units: a selection from 2 over "abc" ends at 5, and a
            // character outside the basic plane adds 2.
            state.selectionEnd = state.selectionStart + static_cast<int>(line->selectedText().size());
        }
        state.readOnly = line->isReadOnly();
        // The vertical bits are masked off; an alignment with neither the right nor the centre bit
        // counts as left.
        const Qt::Alignment horizontal = line->alignment() & Qt::AlignHorizontal_Mask;
        state.alignment = horizontal & Qt::AlignRight ? 2 : (horizontal & Qt::AlignHCenter ? 1 : 0);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        state.text = CString(text->toPlainText().toUtf8().constData());
        const QTextCursor cursor = text->textCursor();
        state.caret = cursor.position();
        state.selectionStart = cursor.selectionStart();
        state.selectionEnd = cursor.selectionEnd();
        state.readOnly = text->isReadOnly();
    }
    state.hasQtFocus = widget->hasFocus();
    state.caretHidden = widget->property("qv7CaretHidden").toBool();
    state.enabled = widget->isEnabled();
    state.fontPixelSize = widget->font().pixelSize();
    // The Active group is named outright, so the colours do not depend on whether the window is
    // active during the test.
    state.textColor = FromQColor(widget->palette().color(QPalette::Active, QPalette::Text));
    state.baseColor = FromQColor(widget->palette().color(QPalette::Active, QPalette::Base));
    state.widgetRect = record->bridge->GetWidgetRect();
    return true;
}

void PaintQtWidgetsNow(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    if (!record)
        return;
    // repaint() paints before it returns, whereas update() would only queue a paint for the event
    // loop.
    if (record->bridge && record->bridge->Widget())
        record->bridge->Widget()->repaint();
    for (HWND child : record->children)
        PaintQtWidgetsNow(CWnd::FromHandle(child));
}

void StartBridgeLog() {
    g_log.clear();
    SetBridgeForwardObserver(LogForward);
}

std::vector<std::string> TakeBridgeLog() {
    std::vector<std::string> lines;
    // The swap empties g_log and leaves the observer installed, so later events start a fresh
    // batch.
    lines.swap(g_log);
    return lines;
}

namespace {

std::vector<std::string>& QtWarningLog() {
    static std::vector<std::string> log;
    return log;
}

QtMessageHandler g_previousQtHandler = nullptr;

void LogQtWarning(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    // Warnings, critical and fatal messages are kept; debug and info output is dropped.
    if (type != QtDebugMsg && type != QtInfoMsg)
        QtWarningLog().push_back(text.toStdString());
}

} // namespace

void StartQtWarningLog() {
    QtWarningLog().clear();
    // The handler replaced here is what StopQtWarningLog puts back, so starts and stops must come
    // in pairs: a second start would save LogQtWarning itself as the previous handler.
    g_previousQtHandler = qInstallMessageHandler(LogQtWarning);
}

std::vector<std::string> StopQtWarningLog() {
    qInstallMessageHandler(g_previousQtHandler);
    g_previousQtHandler = nullptr;
    return std::exchange(QtWarningLog(), {});
}

void StopBridgeLog() {
    SetBridgeForwardObserver(nullptr);
    g_log.clear();
}

void GiveQtFocusFromOutside(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    if (record && record->bridge && record->bridge->Widget())
        record->bridge->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

// The event goes to the widget with the Qt focus; with no such widget the text is dropped
// silently.
void SimulateInputMethodCommit(const char* utf8) {
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(utf8));
    SendInputMethodEvent(event);
}

void SimulateInputMethodCompose(const char* utf8) {
    // The text is set as preedit with an empty commit string, so the widget shows it without
    // taking it into its contents.
    QInputMethodEvent event(QString::fromUtf8(utf8), {});
    SendInputMethodEvent(event);
}

void PostZeroTimeQtTimer(std::function<void()> fn) {
    // The application object is the timer's context, so the runtime has to exist before the timer
    // is set.
    EnsureUiRuntime();
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

CWnd* GetTransientParentOf(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    // windowHandle() is null until Qt has made the native window, and until then there is no
    // transient parent to ask for.
    if (!record || !record->peer || !record->peer->windowHandle())
        return nullptr;
    const QWindow* parent = record->peer->windowHandle()->transientParent();
    for (HWND h : GetTopLevelWindows()) {
        const CWindowRecord* candidate = RecordOf(h);
        // The test of parent matters: without it, a null parent would match a candidate whose own
        // windowHandle() is still null.
        if (candidate && candidate->peer && parent && candidate->peer->windowHandle() == parent)
            return candidate->pWnd;
    }
    return nullptr;
}

bool HasFixedSize(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    // An ordinary widget has different minimum and maximum sizes; they are equal when the size has
    // been fixed.
    return record && record->peer && record->peer->minimumSize() == record->peer->maximumSize();
}

void SetWindowStateFromOutside(CWnd* pWnd, EOutsideState state) {
    const CWindowRecord* record = RecordOf(pWnd);
    if (!record || !record->peer)
        return;
    switch (state) {
    case EOutsideState::Normal:
        record->peer->setWindowState(Qt::WindowNoState);
        break;
    case EOutsideState::Maximized:
        record->peer->setWindowState(Qt::WindowMaximized);
        break;
    case EOutsideState::Minimized:
        record->peer->setWindowState(Qt::WindowMinimized);
        break;
    }
}

bool IsScaleFactorRoundedToIntegers() {
    EnsureUiRuntime();
    return QGuiApplication::highDpiScaleFactorRoundingPolicy() == Qt::HighDpiScaleFactorRoundingPolicy::Round;
}

CString GetDrawnFace(const CFont& font) {
    if (!font.GetData())
        return CString();
    // QRawFont stands for the face that Qt's font matching arrived at, which may differ from the
    // family the font asked for.
    const QRawFont raw = QRawFont::fromFont(font.GetData()->GetQFont());
    return CString((raw.familyName() + QLatin1Char('/') + raw.styleName()).toUtf8().constData());
}
