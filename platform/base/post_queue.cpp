#include "platform/base/post_queue.h"

#include "platform/base/window_table.h"

#include <atomic>
#include <cstddef>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// A bounded multi-producer queue after Vyukov and Rigtorp: ticket t uses cell t % capacity in lap
// t / capacity. A cell's turn is 2 x lap while free for that lap and 2 x lap + 1 once its message is
// published; the consumer hands it on to the next lap with 2 x lap + 2. Zero-initialised memory is an
// empty queue, so nothing has to run before the first post.
struct alignas(64) CCell {
    std::atomic<std::size_t> turn{0};
    tagPostedMessage message;
};

constexpr std::size_t kCapacity = kPostQueueCapacity;
static_assert((kCapacity & (kCapacity - 1)) == 0, "the capacity must be a power of two");

CCell g_cells[kCapacity];
alignas(64) std::atomic<std::size_t> g_enqueueTicket{0};
alignas(64) std::atomic<std::size_t> g_dequeueTicket{0};
alignas(64) std::atomic<bool> g_bWakePending{false};
std::atomic<PostWakeHook> g_wakeHook{nullptr};

int WakeFd() {
    static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return fd;
}
// Made while the program loads, so no post ever pays for it.
[[maybe_unused]] const int g_wakeFdAtLoad = WakeFd();

constexpr std::size_t FreeTurn(std::size_t ticket) {
    return 2 * (ticket / kCapacity);
}
constexpr std::size_t PublishedTurn(std::size_t ticket) {
    return FreeTurn(ticket) + 1;
}

bool Enqueue(const tagPostedMessage& message) {
    std::size_t ticket = g_enqueueTicket.load(std::memory_order_acquire);
    for (;;) {
        CCell& cell = g_cells[ticket % kCapacity];
        if (cell.turn.load(std::memory_order_acquire) == FreeTurn(ticket)) {
            if (g_enqueueTicket.compare_exchange_strong(ticket, ticket + 1, std::memory_order_acq_rel)) {
                cell.message = message;
                cell.turn.store(PublishedTurn(ticket), std::memory_order_release);
                return true;
            }
            continue; // another poster took the ticket; ticket now holds the next one
        }
        // The cell still holds the message of the lap before: the queue is full, unless someone has
        // moved the ticket on meanwhile.
        const std::size_t seen = ticket;
        ticket = g_enqueueTicket.load(std::memory_order_acquire);
        if (ticket == seen)
            return false;
    }
}

void Wake() {
    if (g_bWakePending.exchange(true, std::memory_order_acq_rel))
        return;
    if (const int fd = WakeFd(); fd >= 0) {
        const std::uint64_t one = 1;
        // A failure leaves the counter readable anyway (it can only be full).
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    }
    if (PostWakeHook hook = g_wakeHook.load(std::memory_order_acquire))
        hook();
}

void ClearWake() {
    // The fd first, then the flag: a poster that finds the flag still set has published a message this
    // drain will see; one that finds it clear writes the fd again. The other order could swallow a
    // poster's fd write and leave the flag set, and no later post would wake us.
    if (const int fd = WakeFd(); fd >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);
    }
    // An exchange, not a store: reading the posters' flag orders their published messages before
    // everything the drain then reads.
    g_bWakePending.exchange(false, std::memory_order_acq_rel);
}

} // namespace

bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hWnd))
        return false;
    if (!Enqueue({hWnd, message, wParam, lParam}))
        return false;
    Wake();
    return true;
}

int DrainPostedMessages(PostedMessageDispatch dispatch, void* context) {
    ClearWake();
    const std::size_t end = g_enqueueTicket.load(std::memory_order_acquire);
    int delivered = 0;
    for (;;) {
        // Read anew each time: a delivery may have drained further itself.
        const std::size_t ticket = g_dequeueTicket.load(std::memory_order_relaxed);
        if (ticket >= end)
            break;
        CCell& cell = g_cells[ticket % kCapacity];
        // A poster holds this ticket but has not finished writing: its wake-up brings us back.
        if (cell.turn.load(std::memory_order_acquire) != PublishedTurn(ticket))
            break;
        const tagPostedMessage message = cell.message;
        cell.turn.store(FreeTurn(ticket) + 2, std::memory_order_release);
        g_dequeueTicket.store(ticket + 1, std::memory_order_relaxed);
        // A window destroyed since the post gets nothing.
        if (!IsWindow(message.hWnd))
            continue;
        dispatch(context, GetWindowTarget(message.hWnd), message);
        ++delivered;
    }
    return delivered;
}

bool HasPostedMessages() {
    const std::size_t ticket = g_dequeueTicket.load(std::memory_order_relaxed);
    return g_cells[ticket % kCapacity].turn.load(std::memory_order_acquire) == PublishedTurn(ticket);
}

int GetPostedMessageWakeFd() {
    return WakeFd();
}

void SetPostWakeHook(PostWakeHook hook) {
    g_wakeHook.store(hook, std::memory_order_release);
}
