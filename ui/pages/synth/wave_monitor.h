#pragma once
// CMonitor: the synthesizer page's picture of one period of the current additive wave, its 32 partials
// summed in sine or cosine phase and normalised to the peak, drawn over the monitor's screen bitmap.

#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/static_wnd.h"

#include <array>

class CWave;

constexpr int kMonitorPoints = 161; // one period spans 160 steps

// The phase the monitor and the page's Sine and Cosine buttons share: 0 sine, 1 cosine.
extern int g_bMonitorCosine;

using MonitorPoints = std::array<int, kMonitorPoints>;
// The y-coordinate of each point: 50 - trunc(v x -50) for the normalised sum v, so y runs from 0 to 100
// with 50 for zero and positive values below the middle line.
MonitorPoints CalculateMonitorPoints(const CWave& wave, bool bCosine);

class CMonitor : public CStatic {
    DECLARE_DYNAMIC(CMonitor)
public:
    CMonitor();
    ~CMonitor() override;

    // A visible child window without id at (x, y), as large as the screen bitmap.
    bool Create(CWnd* pParent, int x, int y);
    // Recomputes the points from the wave in the shared phase and repaints at once.
    void Calculate(const CWave& wave);
    // Set the shared phase; the points are recomputed from the wave only when one is given.
    void SetSinePhase(const CWave* pRecalculateFrom);
    void SetCosinePhase(const CWave* pRecalculateFrom);

    const MonitorPoints& GetPoints() const { return m_points; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    CSharedBitmap m_background;
    MonitorPoints m_points{};
};
