/*
 * Turns an additive wave into a polyline and paints it over a background bitmap. Calculate sums
 * the partials through CalculateMonitorPoints, keeps the resulting coordinates in m_points and
 * forces a repaint, and OnPaint draws from those stored points without touching the wave again.
 * The phase lives in the global g_bMonitorCosine, not in the object, so changing it affects the
 * next Calculate of whichever monitor runs it.
 */
#include "ui/pages/synth/wave_monitor.h"

#include "model/wave.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/paint_dc.h"
#include "resources/bitmaps.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CMonitor, CStatic)

int g_bMonitorCosine = 0;

namespace {

constexpr double kStep = 0.00625; // 1 / 160
constexpr COLORREF kTraceColour = RGB(0x00, 0xFF, 0xFF);

} // namespace

// Two passes are needed because the peak is known only after the sums are complete. The last
// point, i = 160, lies a full period after the first.
MonitorPoints CalculateMonitorPoints(const CWave& wave, bool bCosine) {
    std::array<double, kMonitorPoints> sums{};
    double fPeak = 0.0;
    for (int i = 0; i < kMonitorPoints; ++i) {
        double fSum = 0.0;
        for (int j = 0; j < kWavePartialCount; ++j) {
            const int nHarmonic = wave.GetHarmonicNumber(j);
            // Number 0 marks a partial to skip; in cosine phase it would otherwise add a constant,
            // since cos(0) is 1.
            if (nHarmonic == 0)
                continue;
            // For harmonic 1 at i = 40 the phase is 2 pi x 0.25, a quarter turn, where the sine is
            // 1 and the cosine 0.
            const double fPhase = 2.0 * std::numbers::pi * nHarmonic * i * kStep;
            fSum += wave.GetHarmonicAmplitude(j) * (bCosine ? std::cos(fPhase) : std::sin(fPhase));
        }
        sums[i] = fSum;
        fPeak = std::max(fPeak, std::fabs(fSum));
    }
    MonitorPoints points{};
    for (int i = 0; i < kMonitorPoints; ++i) {
        // A silent wave has peak 0; skipping the division leaves the sums at 0 and gives a flat
        // line at 50. Otherwise v stays within -1..1: v = 0.5 gives 50 + 25 = 75.
        const double v = fPeak != 0.0 ? sums[i] / fPeak : sums[i];
        points[i] = 50 - static_cast<int>(std::trunc(v * -50.0));
    }
    return points;
}

CMonitor::CMonitor() {
    // A paint before the first Calculate shows a flat middle line.
    m_points.fill(50);
    m_background.Load(IDB_MONITOR);
}

CMonitor::~CMonitor() {
    // The window goes while the bitmap and points still exist, as members are destroyed only after
    // this body.
    if (GetSafeHwnd() != kNoWindow)
        DestroyWindow();
}

bool CMonitor::Create(CWnd* pParent, int x, int y) {
    const CRect rect(x, y, x + m_background.GetWidth(), y + m_background.GetHeight());
    return CStatic::Create("", WS_CHILD | WS_VISIBLE, rect, pParent) != FALSE;
}

void CMonitor::Calculate(const CWave& wave) {
    // The points are stored even without a window, so GetPoints and a later first paint see them.
    m_points = CalculateMonitorPoints(wave, g_bMonitorCosine != 0);
    if (GetSafeHwnd() == kNoWindow)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CMonitor::SetSinePhase(const CWave* pRecalculateFrom) {
    g_bMonitorCosine = 0;
    // The shared phase has changed even when no wave is given; m_points then keeps its old shape
    // until the next Calculate.
    if (pRecalculateFrom != nullptr)
        Calculate(*pRecalculateFrom);
}

void CMonitor::SetCosinePhase(const CWave* pRecalculateFrom) {
    g_bMonitorCosine = 1;
    if (pRecalculateFrom != nullptr)
        Calculate(*pRecalculateFrom);
}

BOOL CMonitor::OnEraseBkgnd(CDC*) {
    return TRUE; // the picture covers the window
}

void CMonitor::OnPaint() {
    CPaintDC dc(this);
    const int nWidth = m_background.GetWidth();
    const int nHeight = m_background.GetHeight();
    CBitmap buffer;
    // Without a usable bitmap width or a buffer nothing is drawn.
    if (nWidth <= 0 || !buffer.CreateCompatibleBitmap(&dc, nWidth, nHeight))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // Picture and trace are composed off screen and copied in one step, so the bare background
    // does not flash up. The old objects are selected back before the pen and buffer are
    // destroyed, because GDI objects should not be deleted while selected into a device context.
    CBitmap* pOldBitmap = memory.SelectObject(&buffer);
    m_background.Draw(&memory, 0, 0);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, kTraceColour);
    CPen* pOldPen = memory.SelectObject(&pen);
    POINT line[kMonitorPoints];
    for (int i = 0; i < kMonitorPoints; ++i)
        line[i] = {i, m_points[i]};
    memory.Polyline(line, kMonitorPoints);
    memory.SelectObject(pOldPen);
    dc.BitBlt(0, 0, nWidth, nHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOldBitmap);
}
