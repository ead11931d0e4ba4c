#pragma once
// CIdleClient: objects that need idle time (window-less controls, their containers, bars, dialog
// helpers). Each registers in one global list while it lives; the application's idle processing calls
// every registered client's OnIdle in list order.

class CIdleClient {
public:
    CIdleClient();
    virtual ~CIdleClient();
    CIdleClient(const CIdleClient&) = delete;
    CIdleClient& operator=(const CIdleClient&) = delete;

    virtual void OnIdle() = 0;

    // False when the list could not grow when this client was made.
    bool IsRegistered() const;
};

// Calls OnIdle of every registered client in list order. A client destroyed by another client's OnIdle
// is not called afterwards.
void RunIdleClients();
int GetIdleClientCount();
