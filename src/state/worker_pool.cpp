#include "state/worker_pool.h"

#include <algorithm>

namespace nocta {

WorkerPool::WorkerPool(unsigned parts) {
    for (unsigned part = 0; part < std::max(parts, 1U); ++part) threads_.emplace_back([this, part] { Serve(part); });
}

WorkerPool::~WorkerPool() {
    Wait();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WorkerPool::Start(const std::function<void(unsigned)>& task) {
    Wait();
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        running_ = Parts();
        ++round_;
    }
    wake_.notify_all();
}

void WorkerPool::Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    task_ = nullptr;
}

void WorkerPool::Serve(unsigned part) {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(unsigned)>* task = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            task = task_;
        }
        (*task)(part);
        std::lock_guard lock(mutex_);
        if (--running_ == 0) finished_.notify_all();
    }
}

unsigned UsefulParts(unsigned limit) {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores == 0 ? 1U : cores, 1U, std::max(limit, 1U));
}

}  // namespace nocta
