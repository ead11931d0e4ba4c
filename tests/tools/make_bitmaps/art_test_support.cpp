/*
 * Makes one Qt application object before the first test and destroys it after the last.
 */
#include "tests/tools/make_bitmaps/art_test_support.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Text drawing needs the font database, which lives with the application object.
class CApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_application = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    void TearDown() override { m_application.reset(); }

private:
    // QGuiApplication keeps referring to argc and argv, so they are members that outlive it.
    int m_argc = 1;
    char m_name[20] = "make_bitmaps_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

// Registered during static initialisation, before the tests run; GoogleTest deletes the object.
const ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

} // namespace
