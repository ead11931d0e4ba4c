/*
 * Keeps the program's single profile store in a function-local static, empty until OpenAppProfile
 * fills it and again after CloseAppProfile.
 */
#include "platform/settings/app_profile.h"

#include <memory>

namespace {

std::unique_ptr<CProfileStore>& AppProfile() {
    static std::unique_ptr<CProfileStore> s_pProfile;
    return s_pProfile;
}

} // namespace

CProfileStore* GetAppProfile() {
    return AppProfile().get();
}

CProfileStore& OpenAppProfile(const char* pszOrganisation, const char* pszApplication,
                              const char* pszFolder) {
    // Replacing the store destroys the earlier one, so pointers and references to it must not be
    // kept.
    AppProfile() = std::make_unique<CProfileStore>(pszOrganisation, pszApplication, pszFolder);
    return *AppProfile();
}

void CloseAppProfile() {
    AppProfile().reset();
}
