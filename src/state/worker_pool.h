// Threads that share one task between them while the caller goes on with
// other work. They sleep between tasks and are joined when the pool goes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nocta {

class WorkerPool {
public:
    // `parts` threads (at least 1).
    explicit WorkerPool(unsigned parts);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    unsigned Parts() const { return static_cast<unsigned>(threads_.size()); }
    // Starts task(part) on every thread; the task must live until Wait returns.
    void Start(const std::function<void(unsigned part)>& task);
    // Until every part of the task started last has returned; at once when none runs.
    void Wait();

private:
    void Serve(unsigned part);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(unsigned)>* task_ = nullptr;
    std::uint64_t round_ = 0;
    unsigned running_ = 0;
    bool stopping_ = false;
};

// The parts worth using on this machine for work spread over records: one a core, at most `limit`.
unsigned UsefulParts(unsigned limit);

}  // namespace nocta
