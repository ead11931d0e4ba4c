/*
 * Checks the 16 bytes of a CDocumentHeader: three four-byte signatures, then a four-byte version.
 * StoreHeader turns a header into bytes, the tests alter or shorten them, and LoadCause loads them
 * into a second header that holds the expected values. Signatures are compared before the version
 * is read, so the cause and the loaded version together tell how far loading got.
 */
#include "framework/base/document_header.h"

#include "platform/base/archive.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

CDocumentHeader ProjectHeader() {
    return CDocumentHeader("VDV", "QV7", "QV7", 0x00010000);
}

// Takes a copy, so a const header can be passed although Serialize is called on a non-const
// object.
Bytes StoreHeader(CDocumentHeader header) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    header.Serialize(ar);
    // Closing flushes what the archive still buffers, so it must come before Detach takes the
    // bytes.
    ar.Close();
    return file.Detach();
}

// The cause of the archive error loading the bytes raises; none when they load.
int LoadCause(CDocumentHeader& header, const Bytes& bytes) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        header.Serialize(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The version starts at byte 12, behind the signatures, lowest byte first: 0x00010001 becomes 01
// 00 01 00.
Bytes WithVersion(DWORD dwVersion) {
    Bytes bytes = StoreHeader(ProjectHeader());
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<BYTE>(dwVersion >> (8 * i));
    return bytes;
}

} // namespace

TEST(DocumentHeader, StoresTheSignaturesInTheirWrittenOrderThenTheVersion) {
    const Bytes expected = {'V', 'D', 'V', 0, 'Q', 'V', '7', 0, 'q', 'v', 't', 0, 0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(StoreHeader(CDocumentHeader("VDV", "QV7", "qvt", 0x00010000)), expected);
}

TEST(DocumentHeader, ANewHeaderIsAllZero) {
    const CDocumentHeader header;
    EXPECT_EQ(StoreHeader(header), Bytes(CDocumentHeader::kSize, 0));
    EXPECT_EQ(header.GetLoadedVersion(), 0u);
}

TEST(DocumentHeader, SignatureTextsKeepAtMostFourBytes) {
    CDocumentHeader header;
    header.SetSignature1("ABCDE");
    header.SetSignature2("");
    header.SetSignature3("Z");
    // The first character lands in the lowest byte: A is 0x41 and D is 0x44, which gives
    // 0x44434241, and the E is dropped. Shorter texts leave the upper bytes zero.
    EXPECT_EQ(header.GetSignature(1), 0x44434241u);
    EXPECT_EQ(header.GetSignature(2), 0u);
    EXPECT_EQ(header.GetSignature(3), 0x5Au);
}

TEST(DocumentHeader, EveryChangedSignatureByteIsRefusedAsABadIndex) {
    for (int at = 0; at < 12; ++at) {
        Bytes bytes = StoreHeader(ProjectHeader());
        // Flipping one bit makes the byte differ from the original whatever its value, including
        // the zero that pads each signature.
        bytes[at] ^= 0x01;
        CDocumentHeader header = ProjectHeader();
        EXPECT_EQ(LoadCause(header, bytes), CArchiveException::badIndex) << "byte " << at;
        // Refused before the version was read.
        EXPECT_EQ(header.GetLoadedVersion(), 0u) << "byte " << at;
    }
}

TEST(DocumentHeader, ANewerVersionIsRefusedAndAnOlderOneAccepted) {
    struct Case {
        DWORD version;
        int cause;
    };
    for (const Case& c :
         {Case{0x00010001, CArchiveException::badSchema}, Case{0xFFFFFFFF, CArchiveException::badSchema},
          Case{0x00010000, CArchiveException::none}, Case{0x00000001, CArchiveException::none},
          Case{0x00000000, CArchiveException::none}}) {
        CDocumentHeader header = ProjectHeader();
        EXPECT_EQ(LoadCause(header, WithVersion(c.version)), c.cause) << std::hex << c.version;
        // The loaded version is kept even when it is refused, so a caller can still see which
        // version the file had.
        EXPECT_EQ(header.GetLoadedVersion(), c.version);
    }
}

TEST(DocumentHeader, AHeaderCutShortRaisesEndOfFile) {
    const Bytes whole = StoreHeader(ProjectHeader());
    // Covers lengths 0 to 15, so the cut falls inside each field and on each border between them.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        CDocumentHeader header = ProjectHeader();
        EXPECT_EQ(LoadCause(header, Bytes(whole.begin(), whole.begin() + static_cast<long>(length))),
                  CArchiveException::endOfFile)
            << length;
    }
}
