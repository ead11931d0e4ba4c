/*
 * Checks the flag word of CObjectRecord, the creation of the object classes by name, and the
 * record's stored form. The word holds the class version in bits 8 to 15 and is stored as four
 * bytes, lowest first. Store and Load run Serialize through an in-memory archive, so the tests can
 * compare or supply the exact bytes.
 */
#include "framework/base/object_ex.h"

#include "platform/base/archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

TEST(ObjectRecord, FlagWordCarriesMarkAndClassVersion) {
    struct Case {
        DWORD flags;
        DWORD expected;
        int version;
    };
    // Version 2 shifted up by 8 gives 0x200, and with the mark 0x30 the word is 0x230.
    const Case cases[] = {
        {CObjectRecord().GetFlagWord(), 0x130, 1},
        {CObjectRecord(2).GetFlagWord(), 0x230, 2},
        {CObjectRecord(0).GetFlagWord(), 0x030, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.flags, c.expected);
        EXPECT_EQ(static_cast<int>((c.flags >> 8) & 0xFF), c.version);
    }
    EXPECT_EQ(CObjectRecord(2).GetClassVersion(), 2);
}

TEST(ObjectRecord, SetFlagBitsReportsAChange) {
    struct Case {
        DWORD before;
        DWORD mask;
        bool set;
        bool changed;
        DWORD after;
    };
    // A mask may hold several bits. Clearing 0x30000 from 0x10130 counts as a change although only
    // one of the two bits was set, and the bits outside the mask stay as they were.
    const Case cases[] = {
        {0x130, 0x10000, true, true, 0x10130},  {0x10130, 0x10000, true, false, 0x10130},
        {0x10130, 0x10000, false, true, 0x130}, {0x130, 0x10000, false, false, 0x130},
        {0x130, 0x30000, true, true, 0x30130},  {0x10130, 0x30000, false, true, 0x130},
    };
    for (const Case& c : cases) {
        DWORD flags = c.before;
        EXPECT_EQ(SetFlagBits(flags, c.mask, c.set), c.changed) << std::hex << c.before << " " << c.mask;
        EXPECT_EQ(flags, c.after);
    }
}

TEST(ObjectRecord, CopyTakesTheWholeFlagWord) {
    CObjectRecord record(3);
    const CObjectRecord copy(record);
    EXPECT_EQ(copy.GetFlagWord(), 0x330u);
}

TEST(ObjectRecord, ClassesAreCreatableByName) {
    for (const char* name : {"CObjectEx", "CObjectNotify", "CObjectRecord"}) {
        const CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr) << name;
        EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
        // CreateObject hands over a new object, which the unique_ptr deletes at the end of each
        // round.
        std::unique_ptr<CObject> object(pClass->CreateObject());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
    }
    std::unique_ptr<CObject> record(CRuntimeClass::CreateObject("CObjectRecord"));
    EXPECT_TRUE(record->IsKindOf(RUNTIME_CLASS(CObjectNotify)));
}

namespace {

std::vector<BYTE> Store(CObject& object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    // Without closing first, bytes still buffered in the archive could be missing from the
    // detached block.
    ar.Close();
    return file.Detach();
}

void Load(CObject& object, const std::vector<BYTE>& bytes) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}

} // namespace

TEST(ObjectRecord, StoresAndLoadsExactlyTheFlagWord) {
    CObjectRecord record(2);
    const std::vector<BYTE> bytes = Store(record);
    EXPECT_EQ(bytes, std::vector<BYTE>({0x30, 0x02, 0x00, 0x00}));

    CObjectRecord loaded;
    Load(loaded, {0x30, 0x01, 0x05, 0x00});
    // Loading replaces the whole word, including the version and the bits above it: 30 01 05 00
    // reads as 0x00050130.
    EXPECT_EQ(loaded.GetFlagWord(), 0x50130u);
}

TEST(ObjectRecord, TruncatedRecordRaisesAndKeepsTheFlagWord) {
    CObjectRecord record(4);
    try {
        // One byte short of the word. The load must raise before it assigns anything, so the
        // record keeps the 0x430 it was built with.
        Load(record, {0x30, 0x01, 0x05});
        ADD_FAILURE() << "a 3-byte record loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(record.GetFlagWord(), 0x430u);
}
