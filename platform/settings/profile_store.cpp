/*
 * Keeps settings as section/entry pairs in an INI file through QSettings. Reads go through
 * ReadText and fall back to the default or FALSE when a value is missing or does not parse; writes
 * set or remove a key and then Commit at once, so their result says whether the change was stored.
 * Binary data is kept as hexadecimal text. A store built without a usable folder or name has no
 * tagImpl: its reads then find nothing and its writes fail.
 */
#include "platform/settings/profile_store.h"

#include "platform/shell/xdg_folders.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstring>

namespace {

// QSettings takes the part before the first slash as the INI group, so the entry lands under
// [section].
QString KeyOf(const char* pszSection, const char* pszEntry) {
    return QString::fromUtf8(pszSection) + QLatin1Char('/') + QString::fromUtf8(pszEntry);
}

bool IsName(const char* psz) {
    return psz != nullptr && *psz != '\0';
}

int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

QString ToHex(const BYTE* pData, UINT nBytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(static_cast<std::size_t>(nBytes) * 2);
    for (UINT i = 0; i < nBytes; ++i) {
        // High digit first, as FromHex expects: 0x1F becomes "1f".
        text += kDigits[pData[i] >> 4];
        text += kDigits[pData[i] & 0x0F];
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes digits of either case. On failure data may be partly filled, so the caller has to clear
// it.
bool FromHex(const QByteArray& text, std::vector<BYTE>& data) {
    // Two digits make one byte, so an odd count cannot be whole; empty text is valid and gives no
    // bytes.
    if (text.size() % 2 != 0)
        return false;
    data.resize(static_cast<std::size_t>(text.size() / 2));
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int nHigh = HexDigitValue(text[static_cast<qsizetype>(2 * i)]);
        const int nLow = HexDigitValue(text[static_cast<qsizetype>(2 * i + 1)]);
        if (nHigh < 0 || nLow < 0)
            return false;
        data[i] = static_cast<BYTE>(nHigh << 4 | nLow);
    }
    return true;
}

} // namespace

struct CProfileStore::tagImpl {
    explicit tagImpl(const CString& strPath) { Open(strPath); }

    // The old object goes first: QSettings objects on one file share its unsaved changes.
    void Open(const CString& strPath) {
        m_pSettings.reset();
        m_pSettings =
            std::make_unique<QSettings>(QString::fromUtf8(strPath.GetString()), QSettings::IniFormat);
    }

    // The text of a key, or nothing when it is missing or holds a list rather than one value.
    bool ReadText(const QString& key, QString& text) const {
        const QVariant value = m_pSettings->value(key);
        // QSettings reads an unquoted comma in an INI value as a list separator, so a hand-written
        // a,b arrives as a list and counts as missing.
        if (!value.isValid() || value.typeId() == QMetaType::QStringList)
            return false;
        text = value.toString();
        return true;
    }

    // Stores what was set so far. On failure QSettings keeps its error for good and holds on to the value
    // it could not store, so the file is opened anew and the write reported as failed.
    BOOL Commit(const CString& strPath) {
        // sync writes the pending changes now, which lets status tell whether this write reached
        // the file.
        m_pSettings->sync();
        if (m_pSettings->status() == QSettings::NoError)
            return TRUE;
        Open(strPath);
        return FALSE;
    }

    std::unique_ptr<QSettings> m_pSettings;
};

CProfileStore::CProfileStore(const char* pszOrganisation, const char* pszApplication, const char* pszFolder) {
    CString strFolder = IsName(pszFolder) ? CString(pszFolder) : GetXdgConfigHome();
    // Returning here leaves m_pImpl null, which every read and write tests before using the
    // settings.
    if (strFolder.IsEmpty() || !IsName(pszOrganisation) || !IsName(pszApplication))
        return;
    // Avoids a double slash: "/tmp/x/" with "Org" and "App" gives "/tmp/x/Org/App.ini".
    strFolder.TrimRight('/');
    m_strFilePath = strFolder + "/" + pszOrganisation + "/" + pszApplication + ".ini";
    m_pImpl = std::make_unique<tagImpl>(m_strFilePath);
}

// Defined here because destroying m_pImpl needs the complete tagImpl, which only this source file
// has.
CProfileStore::~CProfileStore() = default;

int CProfileStore::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const {
    QString text;
    if (!m_pImpl || !IsName(pszSection) || !IsName(pszEntry) ||
        !m_pImpl->ReadText(KeyOf(pszSection, pszEntry), text))
        return nDefault;
    bool bNumber = false;
    const qlonglong nValue = text.trimmed().toLongLong(&bNumber, 10);
    // The range covers both signed and unsigned 32-bit spellings. Text that is not a whole decimal
    // number, such as "0x10" or an empty value, gives the default.
    if (!bNumber || nValue < INT32_MIN || nValue > static_cast<qlonglong>(UINT32_MAX))
        return nDefault;
    // Values above INT32_MAX keep their 32 bits: 4294967295 comes back as -1, and -5 stays -5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(nValue));
}

BOOL CProfileStore::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) {
    if (!m_pImpl || !IsName(pszSection) || !IsName(pszEntry))
        return FALSE;
    m_pImpl->m_pSettings->setValue(KeyOf(pszSection, pszEntry), nValue);
    return m_pImpl->Commit(m_strFilePath);
}

CString CProfileStore::GetProfileString(const char* pszSection, const char* pszEntry,
                                        const char* pszDefault) const {
    QString text;
    if (!m_pImpl || !IsName(pszSection) || !IsName(pszEntry) ||
        !m_pImpl->ReadText(KeyOf(pszSection, pszEntry), text))
        return CString(pszDefault);
    const QByteArray utf8 = text.toUtf8();
    // The size counts UTF-8 bytes, not characters, so an accented letter may take two.
    return CString(utf8.constData(), static_cast<int>(utf8.size()));
}

// A null entry removes the whole section and a null value removes one key, while an empty value is
// stored as such. An empty entry name is refused, so it cannot be mistaken for a request to remove
// the section.
BOOL CProfileStore::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) {
    // The section must be named even for a removal, because QSettings::remove with an empty key
    // clears all the settings.
    if (!m_pImpl || !IsName(pszSection))
        return FALSE;
    QSettings& settings = *m_pImpl->m_pSettings;
    if (pszEntry == nullptr)
        settings.remove(QString::fromUtf8(pszSection));
    else if (!IsName(pszEntry))
        return FALSE;
    else if (pszValue == nullptr)
        settings.remove(KeyOf(pszSection, pszEntry));
    else
        settings.setValue(KeyOf(pszSection, pszEntry), QString::fromUtf8(pszValue));
    return m_pImpl->Commit(m_strFilePath);
}

BOOL CProfileStore::GetProfileBinary(const char* pszSection, const char* pszEntry,
                                     std::vector<BYTE>& data) const {
    // Cleared first, so that data from an earlier call does not survive a failed read.
    data.clear();
    QString text;
    if (!m_pImpl || !IsName(pszSection) || !IsName(pszEntry) ||
        !m_pImpl->ReadText(KeyOf(pszSection, pszEntry), text))
        return FALSE;
    // A stored empty value succeeds with no bytes, which sets it apart from a missing key.
    if (!FromHex(text.toLatin1(), data)) {
        data.clear();
        return FALSE;
    }
    return TRUE;
}

// On TRUE the caller owns the array and must free it with delete[]; on FALSE after the pointer
// check, the outputs are null and 0.
BOOL CProfileStore::GetProfileBinary(const char* pszSection, const char* pszEntry, BYTE** ppData,
                                     UINT* pBytes) const {
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    // At least one byte is allocated even for empty data, so success always comes with a non-null
    // pointer and *pBytes alone gives the length.
    std::vector<BYTE> data;
    if (!GetProfileBinary(pszSection, pszEntry, data))
        return FALSE;
    *ppData = new BYTE[data.size() > 0 ? data.size() : 1];
    if (!data.empty())
        std::memcpy(*ppData, data.data(), data.size());
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CProfileStore::WriteProfileBinary(const char* pszSection, const char* pszEntry, const BYTE* pData,
                                       UINT nBytes) {
    // A null pointer is accepted only with a length of 0, which stores an empty value that reads
    // back as zero bytes.
    if (!m_pImpl || !IsName(pszSection) || !IsName(pszEntry) || (pData == nullptr && nBytes != 0))
        return FALSE;
    m_pImpl->m_pSettings->setValue(KeyOf(pszSection, pszEntry), ToHex(pData, nBytes));
    return m_pImpl->Commit(m_strFilePath);
}
