#pragma once
// The application's profile: the one settings store that the program's profile functions act on. The
// application object opens it when it sets its registry key; tests open it on a folder of their own.

#include "platform/settings/profile_store.h"

// Null until a profile is opened.
CProfileStore* GetAppProfile();
// Opens the profile of the application of the organisation (replacing an open one) and returns it;
// pszFolder as CProfileStore takes it.
CProfileStore& OpenAppProfile(const char* pszOrganisation, const char* pszApplication,
                              const char* pszFolder = nullptr);
void CloseAppProfile();
