/*
 * Encodes frames to PNG on worker threads and writes the files strictly in the order they were
 * submitted. submit numbers a frame and queues it; a worker encodes it and leaves the result in a
 * ring of slots, from which one thread at a time writes whatever is next in turn. All shared state
 * is guarded by one mutex, which is released during encoding and file writing. After a fault,
 * frames with higher numbers are dropped but still counted as done, so finish and submit do not
 * wait for them forever.
 */
#include "tools/frame_writer.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>

#include "platform/core/files.h"

namespace tools {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

FrameWriter::FrameWriter(int threads) {
    threads = std::max(threads, 0);
    // Three workers give 8 slots and none gives 2. The spare list reserves as many entries, so
    // that encode, which must not throw, can return buffers without allocating.
    slots_.resize(static_cast<std::size_t>(2 * threads + 2));
    spare_.reserve(slots_.size());
    // Reserved first: a thread made, then dropped by a failed growth, would end the process.
    workers_.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // fewer workers; with none, submit does the work itself
        }
    }
}

FrameWriter::~FrameWriter() {
    // All frames are finished before stopping_ is set; it is set under the mutex so that a worker
    // about to wait cannot miss the wake-up.
    finish();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobWaiting_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int FrameWriter::defaultThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
    // worker. Four cores give 3, leaving one for the calling thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 8);
}

std::vector<std::uint8_t> FrameWriter::buffer(std::size_t bytes) {
    std::vector<std::uint8_t> out;
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            out = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // A reused buffer keeps its old bytes, so the caller must overwrite all of it. Resizing
    // happens outside the lock, since it may allocate.
    out.resize(bytes);
    return out;
}

void FrameWriter::submit(Frame frame) {
    std::unique_lock lock(mutex_);
    // Every frame on its way has a slot to wait in for its turn to be written,
    // and the pixels waiting to be encoded stay within bounds.
    const std::size_t bytes = frame.rgba.size();
    // With 8 slots, frame 8 waits until frame 0 is done, as both use slot 0. A frame larger than
    // maxPixelBytes is let in once no other pixels are held; otherwise it would wait forever.
    frameDone_.wait(lock, [&] {
        return submitted_ - nextToWrite_ < static_cast<int>(slots_.size()) &&
               (pixelBytes_ == 0 || pixelBytes_ + bytes <= maxPixelBytes);
    });
    Job job{submitted_, std::move(frame)};
    if (workers_.empty()) {
        ++submitted_;
        pixelBytes_ += bytes;
        // encode locks the mutex itself, so holding it here would deadlock.
        lock.unlock();
        encode(job, ownEncoder_);
        return;
    }
    queue_.push_back(std::move(job));  // may throw: then the frame was never handed over
    ++submitted_;
    pixelBytes_ += bytes;
    lock.unlock();
    jobWaiting_.notify_one();
}

void FrameWriter::finish() {
    std::unique_lock lock(mutex_);
    frameDone_.wait(lock, [&] { return nextToWrite_ == submitted_; });
}

std::optional<std::string> FrameWriter::fault() const {
    const std::lock_guard lock(mutex_);
    switch (fault_) {
        case Fault::None:
            return std::nullopt;
        case Fault::OutOfMemory:
            // The text is made on request, so recording an out-of-memory fault needs no memory.
            return "not enough memory to encode frame " + std::to_string(faultIndex_);
        case Fault::Write:
            break;
    }
    return faultWhy_;
}

int FrameWriter::framesWritten() const {
    const std::lock_guard lock(mutex_);
    return written_;
}

FrameWriter::Times FrameWriter::lastTimes() const {
    const std::lock_guard lock(mutex_);
    return lastTimes_;
}

void FrameWriter::work() {
    platform::PngEncoder encoder;  // its memory is taken at the first frame
    std::unique_lock lock(mutex_);
    for (;;) {
        jobWaiting_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // stopping_ alone does not end a worker; it leaves only when the queue is empty too.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        encode(job, encoder);
        lock.lock();
    }
}

void FrameWriter::encode(Job& job, platform::PngEncoder& encoder) noexcept {
    bool dropped = false;
    {
        const std::lock_guard lock(mutex_);
        // Only frames after the faulty one are dropped; earlier ones are still encoded, so the
        // files before the fault have no gaps.
        dropped = fault_ != Fault::None && faultIndex_ < job.index;
    }
    std::vector<std::uint8_t> png;
    double seconds = 0.0;
    if (!dropped) {
        const auto start = std::chrono::steady_clock::now();
        png = encoder.encode(job.frame.width, job.frame.height, job.frame.rgba);
        seconds = secondsSince(start);
    }
    std::unique_lock lock(mutex_);
    // An empty result counts as a lack of memory, unless the frame was dropped on purpose.
    if (png.empty() && !dropped) recordFault(job.index, Fault::OutOfMemory);
    // Subtracted before the buffer is moved away, because its size is read from it.
    pixelBytes_ -= job.frame.rgba.size();
    if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(job.frame.rgba));
    frameDone_.notify_all();  // room for the pixels of another frame
    Slot& slot = slots_[static_cast<std::size_t>(job.index) % slots_.size()];
    slot.ready = true;
    slot.path = std::move(job.frame.path);
    slot.png = std::move(png);
    slot.encodeSeconds = seconds;
    writeInOrder(lock);
}

void FrameWriter::writeInOrder(std::unique_lock<std::mutex>& lock) noexcept {
    // If frame 1 is encoded before frame 0, its thread finds slot 0 not ready and leaves; the
    // thread that brings frame 0 then writes both. writing_ is cleared under the same lock as the
    // last check of a slot, so no ready frame is left behind.
    if (writing_) return;  // the thread writing now takes this frame too, in its turn
    writing_ = true;
    for (;;) {
        Slot& slot = slots_[static_cast<std::size_t>(nextToWrite_) % slots_.size()];
        if (!slot.ready) break;
        const int index = nextToWrite_;
        const std::vector<std::uint8_t> png = std::move(slot.png);
        const std::filesystem::path path = std::move(slot.path);
        const double encodeSeconds = slot.encodeSeconds;
        slot = {};
        if (fault_ == Fault::None || index < faultIndex_) {
            lock.unlock();
            const auto start = std::chrono::steady_clock::now();
            std::string error;
            bool ok = false;
            try {
                ok = platform::writeFileAtomically(path, png, error);
            } catch (const std::bad_alloc&) {
                error.clear();  // the message itself could not be made
            }
            const double seconds = secondsSince(start);
            lock.lock();
            if (ok) {
                ++written_;
                lastTimes_ = {encodeSeconds, seconds};
            } else if (error.empty()) {
                recordFault(index, Fault::OutOfMemory);
            } else {
                recordFault(index, Fault::Write, std::move(error));
            }
        }
        // Advances for written, failed and dropped frames alike. Only now may submit reuse the
        // slot, which was emptied above.
        ++nextToWrite_;
        frameDone_.notify_all();
    }
    writing_ = false;
}

void FrameWriter::recordFault(int index, Fault fault, std::string why) noexcept {
    // The lowest frame number wins, whichever thread reports first: a fault at 5 replaces one at
    // 7, and a later one at 9 is ignored.
    if (fault_ != Fault::None && faultIndex_ <= index) return;
    fault_ = fault;
    faultWhy_ = std::move(why);
    faultIndex_ = index;
}

}  // namespace tools
