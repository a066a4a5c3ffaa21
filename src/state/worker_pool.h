// Threads that share one task: the caller takes part 0, the pool's threads the
// others. They sleep between tasks and are joined when the pool goes.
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
    // `parts` threads in all, the caller's included (at least 1).
    explicit WorkerPool(unsigned parts);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    unsigned Parts() const { return static_cast<unsigned>(threads_.size()) + 1; }
    // Runs task(part) for every part at once; returns when all have returned.
    void Run(const std::function<void(unsigned part)>& task);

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
