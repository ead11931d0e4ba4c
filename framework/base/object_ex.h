#pragma once
// The bases of every persistent data object: serialisable and creatable by name (CObjectEx), able to
// report a change to the open document (CObjectNotify), and carrying the flag word that is stored first
// and holds the class version (CObjectRecord).

#include "framework/base/document_link.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

class CObjectEx : public CObject {
    DECLARE_DYNCREATE(CObjectEx)
public:
    CObjectEx() = default;
    ~CObjectEx() override = default;
    void Serialize(CArchive& ar) override;
};

class CObjectNotify : public CObjectEx {
    DECLARE_DYNCREATE(CObjectNotify)
public:
    CObjectNotify() = default;
    ~CObjectNotify() override = default;

    // The active document, or null while there is none.
    static IDocumentLink* GetDocument();
    // Marks the active document modified; nothing when there is none.
    static void SetDocumentModified();

    // Marks the document modified (when asked) and updates its views with the hint and the object (this
    // object when none is given), synchronously. Nothing happens without a document.
    void UpdateAllViews(int nHint, CObject* pObject = nullptr, bool bSetModified = true);
};

// Bits 0-7 of every flag word: the mark of a data-object record.
constexpr DWORD kRecordMark = 48;

class CObjectRecord : public CObjectNotify {
    DECLARE_DYNCREATE(CObjectRecord)
public:
    CObjectRecord() = default;
    explicit CObjectRecord(int nClassVersion) : m_dwFlags(MakeFlagWord(nClassVersion)) {}
    CObjectRecord(const CObjectRecord& other) = default;
    CObjectRecord& operator=(const CObjectRecord& other) = default;
    ~CObjectRecord() override = default;

    // Moves the flag word only; derived classes call this first, then move their own fields.
    void Serialize(CArchive& ar) override;

    DWORD GetFlagWord() const { return m_dwFlags; }
    int GetClassVersion() const { return static_cast<int>((m_dwFlags >> 8) & 0xFF); }
    bool IsFlagSet(DWORD dwMask) const { return (m_dwFlags & dwMask) == dwMask; }

    static constexpr DWORD MakeFlagWord(int nClassVersion) {
        return (static_cast<DWORD>(nClassVersion) << 8) + kRecordMark;
    }

protected:
    // Takes another record's flag word but keeps this object's class version (bits 8-15).
    void CopyFlagsKeepingVersion(const CObjectRecord& other) {
        m_dwFlags = (other.m_dwFlags & ~DWORD{0xFF00}) | (m_dwFlags & DWORD{0xFF00});
    }

    DWORD m_dwFlags = MakeFlagWord(1);
};

// ORs the mask into the word or clears it from the word; true when the word changed.
bool SetFlagBits(DWORD& dwFlags, DWORD dwMask, bool bSet);
