#pragma once
// A data-object record with a name: the base of every named object of the sound and song data.

#include "framework/base/object_ex.h"
#include "platform/base/cstring.h"

class CName : public CObjectRecord {
    DECLARE_DYNCREATE(CName)
public:
    CName() = default;
    explicit CName(const CString& name) : m_strName(name) {}
    CName(const CName& other) = default;
    CName& operator=(const CName& other) = default;
    ~CName() override = default;

    // The flag word, then the name.
    void Serialize(CArchive& ar) override;

    const CString& GetName() const { return m_strName; }
    // False when the text is the current name; otherwise stores it and marks the document modified.
    bool SetName(const CString& name);

protected:
    CString m_strName;
};
