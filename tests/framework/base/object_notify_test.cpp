/*
 * Checks how CObjectNotify reports changes to the one document registered through SetDocumentLink.
 * CFakeDocument records each call, so the tests can compare the order and content of what arrived.
 * The registration is global, and the fixture clears it after each test.
 */
#include "framework/base/object_ex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the open document: records what the data objects asked of it.
class CFakeDocument : public IDocumentLink {
public:
    struct Update {
        LPARAM hint;
        CObject* object;
    };

    void SetModifiedFlag(bool bModified) override { m_modified.push_back(bModified); }
    void UpdateAllViews(LPARAM lHint, CObject* pHint) override { m_updates.push_back({lHint, pHint}); }

    // Modified marks and view updates are kept apart, since an update can come without a mark.
    std::vector<bool> m_modified;
    std::vector<Update> m_updates;
};

// Registers a fake document for one test and clears the registration afterwards.
class ObjectNotify : public testing::Test {
protected:
    // Runs before m_document is destroyed, so the global link never points at a dead document.
    void TearDown() override { SetDocumentLink(nullptr); }
    CFakeDocument m_document;
};

} // namespace

TEST_F(ObjectNotify, WithoutADocumentNothingHappens) {
    SetDocumentLink(nullptr);
    EXPECT_EQ(CObjectNotify::GetDocument(), nullptr);
    CObjectNotify object;
    object.UpdateAllViews(0x8042);
    CObjectNotify::SetDocumentModified();
    EXPECT_TRUE(m_document.m_modified.empty());
    EXPECT_TRUE(m_document.m_updates.empty());
}

TEST_F(ObjectNotify, UpdateMarksModifiedAndPassesHintAndObject) {
    SetDocumentLink(&m_document);
    CObjectNotify object;
    CObjectNotify other;
    object.UpdateAllViews(0x8043);
    object.UpdateAllViews(0x8041, &other);
    // The false suppresses the modified mark but not the update, which gives two marks for three
    // updates. Without an object argument, as in the first call, the sender passes itself.
    object.UpdateAllViews(0x8044, nullptr, false);
    EXPECT_EQ(m_document.m_modified, std::vector<bool>({true, true}));
    ASSERT_EQ(m_document.m_updates.size(), 3u);
    EXPECT_EQ(m_document.m_updates[0].hint, 0x8043);
    EXPECT_EQ(m_document.m_updates[0].object, &object);
    EXPECT_EQ(m_document.m_updates[1].hint, 0x8041);
    EXPECT_EQ(m_document.m_updates[1].object, &other);
    EXPECT_EQ(m_document.m_updates[2].hint, 0x8044);
}

TEST_F(ObjectNotify, SetDocumentModifiedMarksTheRegisteredDocument) {
    SetDocumentLink(&m_document);
    CObjectNotify::SetDocumentModified();
    EXPECT_EQ(m_document.m_modified, std::vector<bool>({true}));
    EXPECT_TRUE(m_document.m_updates.empty());
}
