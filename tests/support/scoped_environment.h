#pragma once
// Sets (or, for null, unsets) an environment variable for one test and puts the old value back after it.

#include <cstdlib>
#include <optional>
#include <string>

class CScopedEnvironment {
public:
    CScopedEnvironment(const char* pszName, const char* pszValue) : m_name(pszName) {
        if (const char* pszOld = std::getenv(pszName))
            m_old = pszOld;
        Set(pszValue);
    }
    ~CScopedEnvironment() { Set(m_old ? m_old->c_str() : nullptr); }
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    void Set(const char* pszValue) {
        if (pszValue != nullptr)
            ::setenv(m_name.c_str(), pszValue, 1);
        else
            ::unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_old;
};
