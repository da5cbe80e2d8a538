#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/MainThread.h"

// An HTTP listener on 127.0.0.1 at a kernel-chosen port, run on a thread of its own, with paths that can be held:
// a held path accepts its request and answers only once released. The fake servers of the tests build on it.
class LoopbackListener {
public:
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return port; }

    // Network I/O: pumps the main thread until done() holds, with a generous bound against a hung test.
    template <class Done>
    static bool PumpUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Engine::MainThread::Pump();
            std::this_thread::yield();
        }
        return done();
    }

    // The path's answer waits until Release(path).
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex);
        held[path] = true;
    }
    void Release(const std::string& path) {
        {
            std::lock_guard lock(mutex);
            held[path] = false;
        }
        changed.notify_all();
    }
    void ReleaseAll() {
        {
            std::lock_guard lock(mutex);
            held.clear();
        }
        changed.notify_all();
    }

protected:
    LoopbackListener() = default;
    ~LoopbackListener() { StopListening(); }

    // Every GET, POST, PUT and DELETE goes to handler, on the listener's threads.
    void Listen(const httplib::Server::Handler& handler) {
        // One request per connection: an idle kept-alive connection would hold stop() for seconds.
        server.set_keep_alive_max_count(1);
        server.Get(".*", handler);
        server.Post(".*", handler);
        server.Put(".*", handler);
        server.Delete(".*", handler);
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    // A derived server calls it first in its destructor, so that no handler runs on its members any more. Held
    // handlers are woken, and see stopping.
    void StopListening() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        server.stop();
        if (listener.joinable())
            listener.join();
    }
    // Called by a handler holding lock: tells waiters a request arrived, then waits while the path is held.
    void WaitWhileHeld(std::unique_lock<std::mutex>& lock, const std::string& path) {
        changed.notify_all();
        changed.wait(lock, [&] { return stopping || !held[path]; });
    }

    mutable std::mutex mutex;
    bool stopping = false;

private:
    std::condition_variable changed;
    std::map<std::string, bool> held;
    httplib::Server server;
    int port = 0;
    std::thread listener;
};
