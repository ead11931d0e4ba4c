/*
 * Checks that CreateGuid yields distinct version 4 GUIDs and that comparison covers the whole
 * structure.
 */
#include "platform/base/guid.h"

#include <gtest/gtest.h>

#include <set>

TEST(Guid, NewGuidsAreRandomVersionFourAndDistinct) {
    std::set<GUID> seen;
    for (int i = 0; i < 100; ++i) {
        GUID guid;
        ASSERT_TRUE(CreateGuid(guid));
        EXPECT_FALSE(IsNullGuid(guid));
        EXPECT_EQ(guid.Data3 >> 12, 4);
        // The top two bits carry the variant, binary 10; the mask leaves out the six random ones.
        EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Guid, ComparesFieldByField) {
    GUID a;
    a.Data1 = 1;
    GUID b = a;
    EXPECT_TRUE(a == b);
    // Only the last byte differs, so a comparison that stopped early would call the two equal.
    b.Data4[7] = 1;
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(IsNullGuid(GUID_NULL));
    EXPECT_TRUE(IsNullGuid(GUID{}));
    EXPECT_FALSE(IsNullGuid(a));
}
