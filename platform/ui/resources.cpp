/*
 * Keeps one process-wide map of resource bytes behind a single mutex, together with the name of
 * the current deliverable. Registration fills the map, FindResource hands out the stored pointer
 * and size, and LoadResourceString combines the current deliverable with a string lookup. Embedded
 * data is referenced where it lies, while string text is owned by its entry.
 */
#include "platform/ui/resources.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

using CKey = std::tuple<std::string, int, UINT>;

struct CEntry {
    CResourceBytes bytes;
    std::string ownedText; // string resources keep their own copy
};

struct CRegistry {
    std::mutex lock;
    std::map<CKey, CEntry> entries;
    std::string deliverable = kDeliverableMain;
};

// Built on first use, so registrations from static initialisers of any file find it.
CRegistry& Registry() {
    // Never deleted, so code that runs during static destruction can still use it.
    static CRegistry* s_registry = new CRegistry;
    return *s_registry;
}

CKey MakeKey(const char* deliverable, EResourceKind kind, UINT nID) {
    return CKey(deliverable ? deliverable : "", static_cast<int>(kind), nID);
}

} // namespace

bool RegisterResource(const char* deliverable, EResourceKind kind, UINT nID, const void* data,
                      std::size_t size) {
    if (!data)
        return false;
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    CEntry& entry = registry.entries[MakeKey(deliverable, kind, nID)];
    // Drops the text left by a string registered earlier under the same key.
    entry.ownedText.clear();
    entry.bytes = CResourceBytes{data, size};
    return true;
}

bool RegisterStringResource(const char* deliverable, UINT nID, const char* text) {
    if (!text)
        return false;
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    CEntry& entry = registry.entries[MakeKey(deliverable, EResourceKind::String, nID)];
    entry.ownedText = text;
    // Points into the entry's own copy, not at the argument. Map nodes do not move, so the pointer
    // holds until the entry is registered again or erased.
    entry.bytes = CResourceBytes{entry.ownedText.c_str(), entry.ownedText.size()};
    return true;
}

bool UnregisterResource(const char* deliverable, EResourceKind kind, UINT nID) {
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    return registry.entries.erase(MakeKey(deliverable, kind, nID)) > 0;
}

CResourceBytes FindResource(const char* deliverable, EResourceKind kind, UINT nID) {
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    const auto it = registry.entries.find(MakeKey(deliverable, kind, nID));
    if (it == registry.entries.end())
        return CResourceBytes{};
    return it->second.bytes;
}

std::vector<UINT> ListResources(const char* deliverable, EResourceKind kind) {
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    std::vector<UINT> ids;
    const std::string name = deliverable ? deliverable : "";
    // Keys sort by deliverable, kind and id, so the ids of one kind come out ascending.
    for (const auto& [key, entry] : registry.entries) {
        if (std::get<0>(key) == name && std::get<1>(key) == static_cast<int>(kind))
            ids.push_back(std::get<2>(key));
    }
    return ids;
}

void SetResourceDeliverable(const char* deliverable) {
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    registry.deliverable = deliverable ? deliverable : kDeliverableMain;
}

// The pointer is into the registry's own string and holds until the next SetResourceDeliverable.
const char* GetResourceDeliverable() {
    CRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    return registry.deliverable.c_str();
}

bool LoadResourceString(UINT nID, CString& rString) {
    // The mutex is not recursive: GetResourceDeliverable has released it before FindResource locks
    // it again.
    const CResourceBytes bytes = FindResource(GetResourceDeliverable(), EResourceKind::String, nID);
    // An empty registered string still has non-null data with size 0, so it counts as found.
    if (!bytes.data) {
        rString.Empty();
        return false;
    }
    rString = CString(static_cast<const char*>(bytes.data), static_cast<int>(bytes.size));
    return true;
}
