/*
 * Exercises CArrayEx with pointers, owned objects, numbers, strings and a class that counts its
 * copies. Capacity moves in whole grow steps as elements come and go, so many tests fill an array
 * just past a step and check what is given back. Ownership is checked through the global
 * g_nDeleted, which a test must set to zero before it counts. The pointer tests borrow addresses
 * from g_Items and never free them.
 */
#include "framework/base/array_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int g_nDeleted = 0;

struct CCounted {
    virtual ~CCounted() { ++g_nDeleted; }
};

// Deleting one of these adds two to g_nDeleted, one for each destructor in the chain, so a delete
// that missed the derived part would show in the total.
struct CDerivedCounted : CCounted {
    ~CDerivedCounted() override { ++g_nDeleted; }
};

// Counts copies so a test can tell that growing moves the elements instead of copying them.
struct CCopyCounter {
    static inline int s_nCopies = 0;
    std::string text;
    CCopyCounter() = default;
    explicit CCopyCounter(std::string t) : text(std::move(t)) {}
    CCopyCounter(const CCopyCounter& o) : text(o.text) { ++s_nCopies; }
    CCopyCounter& operator=(const CCopyCounter& o) {
        text = o.text;
        ++s_nCopies;
        return *this;
    }
    // The moves are defaulted explicitly because the declared copy operations would otherwise
    // suppress them, and a move would then fall back to a counted copy.
    CCopyCounter(CCopyCounter&&) = default;
    CCopyCounter& operator=(CCopyCounter&&) = default;
    bool operator==(const CCopyCounter&) const = default;
};

// Only the addresses matter: they are distinct and not null, so an element can be recognised by
// its index here. A fill must stay within 200.
int g_Items[200];

// Add returns the index of the new element, so the array must be empty on entry. A failed ASSERT
// leaves this helper, not the calling test.
void FillPointers(CArrayEx<int*>& a, int n) {
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(a.Add(&g_Items[i]), i);
}

// Holds after any operation: the count lies within the capacity, and the capacity is a multiple of
// the grow step. With no capacity there is no block either, so the data pointer is null.
void ExpectInvariants(const CArrayEx<int*>& a) {
    EXPECT_LE(0, a.GetCount());
    EXPECT_LE(a.GetCount(), a.GetCapacity());
    EXPECT_EQ(a.end(), a.begin() + a.GetCount());
    if (a.GetCapacity() > 0)
        EXPECT_EQ(a.GetCapacity() % a.GetGrowStep(), 0);
    else
        EXPECT_EQ(a.GetData(), nullptr);
}

} // namespace

TEST(ArrayEx, GrowsAndShrinksByWholeSteps) {
    struct Case {
        bool keep;
        int capacityAfterEmptying;
    };
    for (const Case c : {Case{false, 0}, Case{true, 64}}) {
        CArrayEx<int*> a(64, false, c.keep);
        // 65 elements at a step of 64 need two steps, 128. Removing the last one leaves 64, which
        // fit in one step, so the second is released at once.
        FillPointers(a, 65);
        EXPECT_EQ(a.GetCapacity(), 128);
        EXPECT_EQ(a.RemoveAt(64), 64);
        EXPECT_EQ(a.GetCapacity(), 64);
        ExpectInvariants(a);
        while (a.GetCount() > 1)
            a.RemoveAt(0);
        EXPECT_EQ(a.GetCapacity(), 64);
        EXPECT_EQ(a.RemoveAt(0), 0);
        EXPECT_EQ(a.GetCapacity(), c.capacityAfterEmptying) << "keep " << c.keep;
        ExpectInvariants(a);
        // RemoveAt returns the number of elements left, so 0 means the array has just become empty
        // and -1 that there was nothing to remove.
        EXPECT_EQ(a.RemoveAt(0), -1);
    }
}

TEST(ArrayEx, RemoveClosesTheGapInOrder) {
    CArrayEx<int*> a(4);
    FillPointers(a, 6);
    EXPECT_EQ(a.Remove(&g_Items[2]), 5);
    EXPECT_EQ(a.Remove(&g_Items[2]), -1);
    EXPECT_EQ(a.RemoveAt(0), 4);
    const std::vector<int*> expected = {&g_Items[1], &g_Items[3], &g_Items[4], &g_Items[5]};
    EXPECT_EQ(std::vector<int*>(a.begin(), a.end()), expected);
    EXPECT_EQ(a.GetCapacity(), 4);
    ExpectInvariants(a);
}

TEST(ArrayEx, InsertClampsTheIndex) {
    struct Case {
        int index;
        int used;
    };
    // With 3 elements the valid places are 0 to 3: 100 falls back to 3, which appends, and -5
    // rises to 0.
    for (const Case c : {Case{100, 3}, Case{-5, 0}, Case{3, 3}, Case{1, 1}}) {
        CArrayEx<int*> a(2);
        FillPointers(a, 3);
        int inserted = 0;
        EXPECT_EQ(a.InsertAt(c.index, &inserted), c.used) << c.index;
        ASSERT_EQ(a.GetCount(), 4);
        EXPECT_EQ(a[c.used], &inserted);
        EXPECT_EQ(a.GetCapacity(), 4);
        // The others keep their order around the new element.
        int next = 0;
        // Walks the slots and skips the inserted one, so next advances only over the original
        // elements.
        for (int i = 0; i < 4; ++i) {
            if (i == c.used)
                continue;
            EXPECT_EQ(a[i], &g_Items[next++]) << c.index;
        }
        ExpectInvariants(a);
    }
}

TEST(ArrayEx, RefusesNullPointers) {
    CArrayEx<int*> a(8);
    EXPECT_EQ(a.Add(nullptr), -1);
    EXPECT_EQ(a.InsertAt(0, nullptr), -1);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
}

TEST(ArrayEx, StoresZeroForValueElements) {
    CArrayEx<float> a(8);
    EXPECT_EQ(a.Add(0.0f), 0);
    EXPECT_EQ(a.GetCount(), 1);
}

// With a step of zero the capacity can never rise above zero, so Grow reports failure and Add
// returns -1 instead of writing to a missing block.
TEST(ArrayEx, ZeroGrowStepCannotStoreAnything) {
    CArrayEx<int*> a(0);
    EXPECT_FALSE(a.Grow());
    EXPECT_EQ(a.Add(&g_Items[0]), -1);
}

TEST(ArrayEx, OwningArrayDeletesThroughTheVirtualDestructor) {
    g_nDeleted = 0;
    {
        CArrayEx<CCounted*> a(2, true);
        a.Add(new CCounted);
        a.Add(new CDerivedCounted);
        a.Add(new CCounted);
    }
    // Two plain objects add one each and the derived one adds two.
    EXPECT_EQ(g_nDeleted, 4);

    g_nDeleted = 0;
    CCounted kept;
    {
        CArrayEx<CCounted*> a(2, false);
        a.Add(&kept);
    }
    // Read while kept is still alive, since its own destructor raises the count when the test
    // ends.
    EXPECT_EQ(g_nDeleted, 0);
}

TEST(ArrayEx, TimerIdArrayKeepsItsLastBlock) {
    CTimerIdArray timers(64);
    for (std::uint32_t id = 1; id <= 65; ++id)
        timers.Add(id);
    EXPECT_EQ(timers.GetCapacity(), 128);
    while (!timers.IsEmpty())
        timers.RemoveAt(timers.GetCount() - 1);
    EXPECT_EQ(timers.GetCapacity(), 64);
    EXPECT_NE(timers.GetData(), nullptr);
    EXPECT_EQ(timers.Add(7u), 0);
    EXPECT_EQ(timers.Find(7u), 0);
}

TEST(ArrayEx, GrowingAClassArrayMovesItsElements) {
    CArrayEx<CCopyCounter> a(64);
    for (int i = 0; i < 64; ++i)
        a.Add(CCopyCounter(std::to_string(i)));
    // Reset after filling, so that copies made while adding do not count, only those made by Grow.
    CCopyCounter::s_nCopies = 0;
    const CCopyCounter* oldBlock = a.GetData();
    ASSERT_TRUE(a.Grow());
    EXPECT_NE(a.GetData(), oldBlock);
    EXPECT_EQ(CCopyCounter::s_nCopies, 0);
    ASSERT_EQ(a.GetCount(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(a[i].text, std::to_string(i));
    // The new room holds empty objects.
    EXPECT_EQ(a.GetData()[64].text, "");
}

TEST(ArrayEx, RemoveAllEmptiesAndKeepsOneBlockWhenAsked) {
    // Nine elements take three steps of 4. RemoveAll then leaves one step or nothing, and the
    // array must accept elements again in both states.
    for (const bool keep : {false, true}) {
        CArrayEx<std::string> a(4, false, keep);
        for (int i = 0; i < 9; ++i)
            a.Add(std::string(20, 'a' + i));
        a.RemoveAll();
        EXPECT_EQ(a.GetCount(), 0);
        EXPECT_EQ(a.GetCapacity(), keep ? 4 : 0);
        EXPECT_EQ(a.Add("x"), 0);
        EXPECT_EQ(a[0], "x");
    }
}

TEST(ArrayEx, RemoveAllDeletesOwnedElements) {
    g_nDeleted = 0;
    CArrayEx<CCounted*> a(4, true);
    a.Add(new CCounted);
    a.Add(new CCounted);
    a.RemoveAll();
    EXPECT_EQ(g_nDeleted, 2);
    EXPECT_EQ(a.GetCount(), 0);
}

TEST(ArrayEx, SwapTradesOwnedElementsWithoutDeletingAny) {
    g_nDeleted = 0;
    CArrayEx<CCounted*> a(4, true);
    CArrayEx<CCounted*> b(8, true);
    CCounted* first = new CCounted;
    a.Add(first);
    a.Add(new CCounted);
    b.Add(new CCounted);
    // The removed count travels with the elements in a swap, while the grow step stays with its
    // array.
    b.SetRemovedCount(3);
    a.Swap(b);
    EXPECT_EQ(g_nDeleted, 0);
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(a.GetRemovedCount(), 3);
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(b[0], first);
    // Each keeps its own grow step.
    EXPECT_EQ(a.GetGrowStep(), 4);
    EXPECT_EQ(b.GetGrowStep(), 8);
    b.RemoveAll();
    // The two objects came from a, so b now owns them and deletes them.
    EXPECT_EQ(g_nDeleted, 2);
}

TEST(ArrayEx, ReserveMakesRoomInWholeStepsAtOnce) {
    CArrayEx<int> a(256);
    // 1000 rounds up to four steps of 256, so the thousand adds that follow need no further
    // growth.
    EXPECT_TRUE(a.Reserve(1000));
    EXPECT_EQ(a.GetCapacity(), 1024);
    for (int i = 0; i < 1000; ++i)
        a.Add(i);
    EXPECT_EQ(a.GetCapacity(), 1024);
    EXPECT_TRUE(a.Reserve(10));
    EXPECT_EQ(a.GetCapacity(), 1024);
    // Removing down to one step less still gives a step back.
    while (a.GetCount() > 768)
        a.RemoveAt(a.GetCount() - 1);
    EXPECT_EQ(a.GetCapacity(), 768);
}
