/*
 * Covers run-time class records: the macros give each class a CRuntimeClass that holds its name,
 * size and schema, points to its base's record and can be found by name. The three test classes
 * stand for the three levels of support: type information only, creation by name, and
 * serialisation with a schema number. Records are compared by address, so a name must lead to a
 * single record.
 */
#include "platform/base/object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestShape : public CObject {
    DECLARE_DYNAMIC(CTestShape)
};

class CTestCircle : public CTestShape {
    DECLARE_SERIAL(CTestCircle)
public:
    // A default other than zero shows that creation by name runs the constructor.
    int m_nRadius = 7;
};

class CTestSquare : public CTestShape {
    DECLARE_DYNCREATE(CTestSquare)
};

} // namespace

IMPLEMENT_DYNAMIC(CTestShape, CObject)
IMPLEMENT_SERIAL(CTestCircle, CTestShape, 3)
IMPLEMENT_DYNCREATE(CTestSquare, CTestShape)

TEST(RuntimeClass, RecordsNameSizeSchemaAndBase) {
    const CRuntimeClass* pClass = RUNTIME_CLASS(CTestCircle);
    EXPECT_STREQ(pClass->m_lpszClassName, "CTestCircle");
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CTestCircle)));
    EXPECT_EQ(pClass->m_wSchema, 3u);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CTestShape));
    // A class that is not serialisable has 0xFFFF in place of a schema number.
    EXPECT_EQ(RUNTIME_CLASS(CTestSquare)->m_wSchema, 0xFFFFu);
    EXPECT_EQ(RUNTIME_CLASS(CTestShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST(RuntimeClass, CreatesRegisteredClassesByName) {
    // The caller owns the new object and deletes it through the CObject pointer.
    std::unique_ptr<CObject> pCircle(CRuntimeClass::CreateObject("CTestCircle"));
    ASSERT_NE(pCircle, nullptr);
    EXPECT_EQ(pCircle->GetRuntimeClass(), RUNTIME_CLASS(CTestCircle));
    EXPECT_EQ(static_cast<CTestCircle*>(pCircle.get())->m_nRadius, 7);

    std::unique_ptr<CObject> pSquare(CRuntimeClass::CreateObject("CTestSquare"));
    ASSERT_NE(pSquare, nullptr);
    EXPECT_TRUE(pSquare->IsKindOf(RUNTIME_CLASS(CTestSquare)));
}

TEST(RuntimeClass, NamesThatCannotCreateAnswerNull) {
    EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
    // FromName finds this class, so the null comes from its lack of creation support, not from a
    // failed lookup.
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestShape"), nullptr) << "dynamic only: not creatable";
    EXPECT_EQ(CRuntimeClass::FromName("ctestcircle"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(RuntimeClass, SecondClassOfTheSameNameIsRefused) {
    // A separate record that claims a name already taken. The first holder keeps the name, so the
    // lookup below still finds the real class.
    static const CRuntimeClass s_impostor = {"CTestCircle", 1, 0xFFFF, nullptr, RUNTIME_CLASS(CObject)};
    const CRuntimeClassRegistration registration(&s_impostor);
    EXPECT_FALSE(registration.IsRegistered());
    EXPECT_EQ(CRuntimeClass::FromName("CTestCircle"), RUNTIME_CLASS(CTestCircle));
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain) {
    const CTestCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CTestCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CTestSquare)));
    // Derivation is followed from a class up to its bases, so a base is not derived from its own
    // descendant.
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsDerivedFrom(RUNTIME_CLASS(CTestCircle)));
}
