#include "framework/app/idle_client.h"

#include "framework/base/array_ex.h"

namespace {

// The list outlives every global client, so clients destroyed during static destruction still leave it.
CArrayEx<CIdleClient*>& IdleClients() {
    static auto* pClients = new CArrayEx<CIdleClient*>(64, false);
    return *pClients;
}

// Index of the next client RunIdleClients will call; removals before it move it back.
int g_nIdleCursor = -1;

} // namespace

CIdleClient::CIdleClient() {
    IdleClients().Add(this);
}

CIdleClient::~CIdleClient() {
    const int nIndex = IdleClients().Find(this);
    if (nIndex < 0) {
        return;
    }
    IdleClients().RemoveAt(nIndex);
    if (g_nIdleCursor > nIndex) {
        --g_nIdleCursor;
    }
}

bool CIdleClient::IsRegistered() const {
    return IdleClients().Find(const_cast<CIdleClient*>(this)) >= 0;
}

void RunIdleClients() {
    if (g_nIdleCursor >= 0) {
        return; // an OnIdle that runs the idle processing again does not start a second round
    }
    for (g_nIdleCursor = 0; g_nIdleCursor < IdleClients().GetCount();) {
        CIdleClient* pClient = IdleClients()[g_nIdleCursor++];
        pClient->OnIdle();
    }
    g_nIdleCursor = -1;
}

int GetIdleClientCount() {
    return IdleClients().GetCount();
}
