/*
 * Reads and writes an integer setting described by a tagIntSetting, clamping in both directions so
 * callers get values within the range.
 */
#include "ui/settings/int_settings.h"

#include "platform/settings/app_profile.h"

#include <algorithm>

int ReadIntSetting(const tagIntSetting& setting) {
    const CProfileStore* pProfile = GetAppProfile();
    if (pProfile == nullptr)
        return setting.nDefault;
    // A stored number may lie outside the range, so it is clamped on reading too.
    return std::clamp(pProfile->GetProfileInt(setting.pszSection, setting.pszKey, setting.nDefault),
                      setting.nMin, setting.nMax);
}

bool WriteIntSetting(const tagIntSetting& setting, int nValue, int* pnStored) {
    const int nClamped = std::clamp(nValue, setting.nMin, setting.nMax);
    // Filled in before the profile is looked up, so callers can act on the clamped value even when
    // the write fails.
    if (pnStored != nullptr)
        *pnStored = nClamped;
    CProfileStore* pProfile = GetAppProfile();
    return pProfile != nullptr && pProfile->WriteProfileInt(setting.pszSection, setting.pszKey, nClamped);
}
