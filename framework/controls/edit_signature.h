#pragma once
// CEditSignature: a numeric edit that shows a musical position in ticks as bar, beat, step and tick,
// " 0001 01 01 001 " (counted from 1 unless kEditZeroBased is set; minus signs as en dashes). The
// arrows, Page Up/Down and the mouse step the field the caret is in: a bar, a beat, a step or a tick;
// a blank, comma or full stop moves to the next field. Only digits can be typed.

#include "framework/controls/edit_value.h"

// A time signature and the resolutions of the song: beats per bar, the beat's note value, steps and
// ticks per whole note.
struct tagSignature {
    int nBeatsPerBar = 4;
    int nBeatUnit = 4;
    int nStepsPerWhole = 16;
    int nTicksPerWhole = 3072;
    bool operator==(const tagSignature&) const = default;
};

// The framework's default signature, taken by signature edits made or flagged with
// kEditDefaultSignature.
extern tagSignature g_sigDefault;

class CEditSignature : public CEditValue {
    DECLARE_DYNAMIC(CEditSignature)
public:
    CEditSignature(int nValue, int nMin, int nMax, unsigned nFlags = 0);
    ~CEditSignature() override;

    bool SetFlags(unsigned nMask, unsigned nBits) override;
    void Initialize() override;
    CString FormatText() const override;
    void SelectField() override;

    // Beats per bar at least 1; the beat unit and the steps limited to the current ticks per whole
    // note (and at least 1); the ticks per whole at least the larger of them. False when all four
    // stayed; otherwise the text is made again.
    bool SetSignature(int nBeatsPerBar, int nBeatUnit, int nStepsPerWhole, int nTicksPerWhole);
    const tagSignature& GetSignature() const { return m_signature; }
    unsigned GetTicksPerBar() const { return m_nTicksPerBar; }
    int GetTicksPerBeat() const { return m_nTicksPerBeat; }
    int GetTicksPerStep() const { return m_nTicksPerStep; }

    static const CArrayEx<CEditSignature*>& GetInstances();

protected:
    // A plain press first places the caret and selects the field it landed in.
    void BeginDrag(UINT nFlags, CPoint point) override;
    int ReadText(const CString& text) const override;
    bool ReadsEmptyText(int& nValue) const override;

private:
    void Derive();

    tagSignature m_signature;
    unsigned m_nTicksPerBar = 0;
    int m_nTicksPerBeat = 0;
    int m_nTicksPerStep = 0;
};
