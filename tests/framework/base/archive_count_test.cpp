/*
 * Checks ReadElementCount by loading hand-built bytes through a CArchive over a CMemFile, with a
 * limit of 100 elements and 12 bytes an element. Each case picks the stored count and the bytes
 * that follow it separately, then expects either the count back or a CArchiveException with a
 * given cause.
 */
#include "framework/base/archive_count.h"

#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A count followed by `payload` bytes.
std::vector<BYTE> CountThenBytes(std::int32_t nCount, std::size_t payload) {
    std::vector<BYTE> bytes(4 + payload, 0);
    const auto u = static_cast<std::uint32_t>(nCount);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<BYTE>(u >> (8 * i));
    return bytes;
}

} // namespace

TEST(ReadElementCount, AcceptsOnlyCountsTheFileCanHold) {
    struct Case {
        std::int32_t count;
        std::size_t payload;
        int cause; // none = accepted
    };
    // 4 elements need 48 bytes, so 47 raise endOfFile, while 3 fit exactly in 36. 101 is refused
    // as badIndex, not as endOfFile, although its 2000 bytes exceed the 1212 it needs.
    const Case cases[] = {
        {0, 0, CArchiveException::none},          {3, 36, CArchiveException::none},
        {100, 1200, CArchiveException::none},     {-1, 0, CArchiveException::badIndex},
        {101, 2000, CArchiveException::badIndex}, {0x7FFFFFFF, 0, CArchiveException::badIndex},
        {4, 47, CArchiveException::endOfFile},    {1, 11, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> bytes = CountThenBytes(c.count, c.payload);
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        try {
            EXPECT_EQ(ReadElementCount(ar, 100, 12), c.count);
            EXPECT_EQ(c.cause, CArchiveException::none) << c.count << " accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.count;
        }
    }
}
