/*
 * Gives each thread a message queue, made on first use, and carries posted messages and
 * cross-thread sends between queues. Post appends under the target's lock and sets its wake
 * signal. SendAndWait either calls the procedure directly on the owning thread or queues a
 * SentMessage on the target, wakes it, and waits while answering sends to its own thread. The
 * target answers in HandleIncomingSends, which stores the result, sets done and wakes the sender.
 * When a thread ends, its thread_local holder removes its windows, closes its display connection
 * and marks the queue dead, so sends still waiting get 0.
 */
#include "ui/ThreadQueues.h"

#include <algorithm>

#include "ui/WindowObjects.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Ends a thread's windows without calling their procedures (the thread is gone)
// and answers every send still waiting for it with 0.
void EndQueue(const std::shared_ptr<ThreadQueue>& queue) {
    std::unique_ptr<DisplayConnection> connection = WithWindows([&queue] {
        for (HWND window : WindowsOfQueue(queue.get())) {
            WindowObject* object = FindWindowObject(window);
            // The native window is destroyed only when both it and the connection exist. The
            // parent's child list and the class's window count are kept in step.
            if (object->display.native && queue->connection) queue->connection->DestroyNativeWindow(object->display.native);
            if (WindowObject* parent = object->parent ? FindWindowObject(object->parent) : nullptr) {
                std::erase(parent->children, window);
            }
            if (ClassRecord* windowClass = FindClass(object->className)) --windowClass->windows;
            RemoveWindowObject(window);
        }
        // Moving the connection out leaves queue->connection null, and it is closed after the lock
        // is released.
        return std::move(queue->connection);
    });
    // Closing waits for the display server: other threads' windows need not.
    connection.reset();
    std::deque<std::shared_ptr<SentMessage>> unanswered;
    {
        std::lock_guard<std::mutex> lock(queue->lock);
        // alive turns false under the same lock SendAndWait checks before queueing. Each send
        // therefore either lands before the swap and is answered here, or sees the dead queue and
        // returns 0.
        queue->alive = false;
        unanswered.swap(queue->sent);
    }
    for (auto& sent : unanswered) {
        // The result stays at its default of 0.
        sent->done.store(true, std::memory_order_release);
        sent->sender->wake.Set();
    }
}

struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (queue) EndQueue(queue);
    }
};

// thread_local, so the destructor runs when the thread exits. Threads holding a shared_ptr keep
// the queue object, now dead, alive.
thread_local QueueHolder t_holder;

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueueShared() {
    // The queue is built on this thread, so its member initializer records this thread's id.
    if (!t_holder.queue) t_holder.queue = std::make_shared<ThreadQueue>();
    return t_holder.queue;
}

ThreadQueue& CurrentQueue() { return *CurrentQueueShared(); }

bool IsCurrentThread(const ThreadQueue* queue) { return queue && queue->thread == std::this_thread::get_id(); }

void Post(ThreadQueue& queue, const MSG& message) {
    {
        std::lock_guard<std::mutex> lock(queue.lock);
        queue.posted.push_back(message);
    }
    queue.wake.Set();
}

void HandleIncomingSends(ThreadQueue& queue) {
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard<std::mutex> lock(queue.lock);
            // Takes one send at a time under the lock and runs it unlocked, so a procedure may
            // post or send to this same queue without blocking on its lock.
            if (queue.sent.empty()) return;
            sent = queue.sent.front();
            queue.sent.pop_front();
        }
        if (sent->task) {
            // A task runs only while its window exists; otherwise the answer is 0.
            sent->result = IsWindow(sent->window) ? sent->task() : 0;
        } else {
            sent->result = CallProcedure(sent->window, sent->message, sent->wParam, sent->lParam);
        }
        // The release store pairs with the sender's acquire load, so the result written above is
        // visible to the sender.
        sent->done.store(true, std::memory_order_release);
        sent->sender->wake.Set();
    }
}

LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC procedure =
        WithWindow(window, [](WindowObject& object) { return object.procedure; }).value_or(nullptr);
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::function<LRESULT()> task) {
    const std::shared_ptr<ThreadQueue> target =
        WithWindow(window, [](WindowObject& object) { return object.queue; }).value_or(nullptr);
    // An unknown window gives 0.
    if (!target) return 0;
    ThreadQueue& self = CurrentQueue();
    // On the owning thread the call is direct and nothing is queued.
    if (target.get() == &self) {
        return task ? task() : CallProcedure(window, message, wParam, lParam);
    }
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->task = std::move(task);
    sent->sender = CurrentQueueShared();
    {
        std::lock_guard<std::mutex> lock(target->lock);
        // A dead target gives 0 without queueing the send.
        if (!target->alive) return 0;
        target->sent.push_back(sent);
    }
    target->wake.Set();
    // While waiting, answer what other threads send to this thread's windows,
    // so that two threads sending to each other both go on.
    for (;;) {
        // Clearing before checking done means a Set that comes after the Clear is never lost, so
        // Wait cannot sleep past the answer.
        self.wake.Clear();
        if (sent->done.load(std::memory_order_acquire)) break;
        HandleIncomingSends(self);
        // Handling the incoming sends may take long enough for the answer to arrive, so done is
        // checked again before sleeping.
        if (sent->done.load(std::memory_order_acquire)) break;
        self.wake.Wait();
    }
    // The wake may also have stood for posted messages or another send; keep it set.
    self.wake.Set();
    return sent->result;
}

LRESULT RunOnOwnerThread(HWND window, std::function<LRESULT()> task) {
    // WM_NULL only fills the record. The task replaces the procedure, and on the owning thread it
    // runs directly.
    return SendAndWait(window, WM_NULL, 0, 0, std::move(task));
}

}  // namespace WindowSystem
