#include "state/save_walk_batch.h"

#include <unistd.h>

namespace nocta {

SaveWalkBatch::~SaveWalkBatch() {
    if (!walk.running || !workers) return;
    {
        std::lock_guard lock(walk.mutex);
        walk.stop = true;
    }
    walk.roomFree.notify_all();
    workers->Wait();
    ::close(walk.fd);
}

}  // namespace nocta
