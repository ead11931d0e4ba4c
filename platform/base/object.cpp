/*
 * Looks up run-time class records by name and follows their base pointers to answer kind-of
 * questions. Static registration objects fill one mutex-guarded map, which FromName reads and
 * CreateObject by name builds on. The map holds pointers only, so a registered record must outlive
 * every lookup.
 */
#include "platform/base/object.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Function-local statics, so registrations from other translation units' static initialisers find
// the registry constructed whatever order the linker chose.
std::mutex& RegistryMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

// The transparent std::less<> lets FromName search with a string_view, without building a
// std::string.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry() {
    static std::map<std::string, const CRuntimeClass*, std::less<>> s_classes;
    return s_classes;
}

} // namespace

// The null base ends every chain that IsDerivedFrom walks, and the null creation function makes
// CreateObject return null.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             nullptr};

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // Starting at this makes a class count as derived from itself; a null pBaseClass gives false,
    // as the loop stops before comparing null.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
    if (!lpszClassName)
        return nullptr;
    std::lock_guard lock(RegistryMutex());
    const auto& classes = Registry();
    const auto it = classes.find(std::string_view(lpszClassName));
    return it == classes.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName) {
    const CRuntimeClass* pClass = FromName(lpszClassName);
    // The lock is released once FromName returns, so a constructor run here may use the registry
    // itself.
    return pClass ? pClass->CreateObject() : nullptr;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* pClass) {
    if (!pClass || !pClass->m_lpszClassName)
        return;
    std::lock_guard lock(RegistryMutex());
    m_bRegistered = Registry().emplace(pClass->m_lpszClassName, pClass).second;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const {
    // The virtual call starts the walk at the object's most derived class that declares a record.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
