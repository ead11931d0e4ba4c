/*
 * Tests the table that maps window handles to object pointers. Slots are used again, but a handle
 * is good for one registration only, and one that is not live gets false or null as its answer.
 * The table is shared by the process, so tests must unregister what they register.
 */
#include "platform/base/window_table.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WindowTable, RegisteredHandleIsLiveUntilUnregistered) {
    int object = 0;
    const HWND hWnd = RegisterWindow(&object);
    ASSERT_NE(hWnd, kNoWindow);
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_EQ(GetWindowTarget(hWnd), &object);
    EXPECT_TRUE(UnregisterWindow(hWnd));
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(GetWindowTarget(hWnd), nullptr);
    EXPECT_FALSE(UnregisterWindow(hWnd));
}

TEST(WindowTable, AnswersForAnyHandle) {
    for (HWND hWnd : {kNoWindow, HWND{1}, HWND{0x3FFF}, HWND{0x4000}, HWND{0xFFFFFFFF}, HWND{0x12345678}})
        EXPECT_FALSE(IsWindow(hWnd)) << hWnd;
    EXPECT_FALSE(UnregisterWindow(kNoWindow));
}

TEST(WindowTable, AReusedSlotNeverMatchesAnOldHandle) {
    // A null target is allowed, so a null from GetWindowTarget does not by itself prove a handle
    // dead; IsWindow does.
    const HWND old = RegisterWindow(nullptr);
    ASSERT_TRUE(UnregisterWindow(old));
    // Going once round the whole table reuses every slot, the old one's included.
    for (unsigned i = 0; i <= kMaxWindows; ++i) {
        int object = 0;
        const HWND hWnd = RegisterWindow(&object);
        ASSERT_NE(hWnd, kNoWindow);
        ASSERT_NE(hWnd, old);
        ASSERT_FALSE(IsWindow(old));
        // When the old slot is in use again it holds a real object, which the old handle must not
        // reach.
        ASSERT_EQ(GetWindowTarget(old), nullptr);
        ASSERT_TRUE(UnregisterWindow(hWnd));
    }
}

TEST(WindowTable, AFullTableRefusesAndRecovers) {
    std::vector<HWND> handles;
    // Registers until the table refuses with kNoWindow, keeping the handles so that they can be
    // given back.
    for (HWND hWnd; (hWnd = RegisterWindow(nullptr)) != kNoWindow;)
        handles.push_back(hWnd);
    EXPECT_GE(handles.size(), kMaxWindows - 64u); // other tests may hold a few
    EXPECT_LE(handles.size(), kMaxWindows);
    for (HWND hWnd : handles)
        EXPECT_TRUE(UnregisterWindow(hWnd));
    const HWND again = RegisterWindow(nullptr);
    EXPECT_NE(again, kNoWindow);
    UnregisterWindow(again);
}
