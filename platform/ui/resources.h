#pragma once
// The resource registry: data keyed by (deliverable, kind, id). The same number may mean different
// things in different kinds and deliverables. Bitmaps are PNG files embedded in the binaries: the CMake
// function qv7_embed_pngs (embed_pngs.cmake) compiles PNG files into a target and registers them at
// start-up; code can also register bytes itself.
//
//   qv7_embed_pngs(<target> <deliverable> <id>=<png file>... [DEPENDS <targets that make the files>])
//
// Registration may run in static initialisers; lookups run on the user-interface thread.

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstddef>
#include <vector>

// The deliverables whose resources the registry holds.
constexpr const char* kDeliverableMain = "qv7";
constexpr const char* kDeliverableDevices = "orvelkit";
constexpr const char* kDeliverableDownloader = "veltrani";
// The framework's own resources (its dialogs): found when a deliverable has none of its own.
constexpr const char* kDeliverableFramework = "framework";

enum class EResourceKind { Bitmap, Dialog, Menu, Accelerators, Toolbar, String, Icon, Cursor };

struct CResourceBytes {
    const void* data = nullptr;
    std::size_t size = 0;
};

// Registers bytes that live as long as the program (embedded data); a later registration of the same
// key replaces the earlier one. False for null data.
bool RegisterResource(const char* deliverable, EResourceKind kind, UINT nID, const void* data,
                      std::size_t size);
// Registers a string (copied).
bool RegisterStringResource(const char* deliverable, UINT nID, const char* text);
// Removes one entry; false when there was none.
bool UnregisterResource(const char* deliverable, EResourceKind kind, UINT nID);

// The bytes of a resource; data is null when there is none.
CResourceBytes FindResource(const char* deliverable, EResourceKind kind, UINT nID);
// The ids of one kind of a deliverable, ascending (tests check every registered bitmap).
std::vector<UINT> ListResources(const char* deliverable, EResourceKind kind);

// The deliverable whose resources LoadBitmap, LoadString and the like use (kDeliverableMain at first).
void SetResourceDeliverable(const char* deliverable);
const char* GetResourceDeliverable();

// A string resource of the current deliverable; false (and rString emptied) when there is none.
bool LoadResourceString(UINT nID, CString& rString);
