#pragma once
// FrameWriter: where recorded frames go after read-back. Each frame handed
// over is encoded as PNG on one of a few worker threads and written
// atomically (a partial file renamed into place). The writes and renames
// follow the order the frames were handed over in, so the files present at
// any moment, even after the process is killed, are the first n frames, each
// whole.
//
//   FrameWriter writer(FrameWriter::defaultThreads());
//   std::vector<std::uint8_t> rgba = writer.buffer(width * height * 4);  // fill it
//   writer.submit({folder / "Frame-000000.png", width, height, std::move(rgba)});
//   writer.finish();  // every frame written, or the first fault()
//
// The first fault (memory that runs out, a full disk, a file-size limit)
// stops the writer: frames handed over after the failed one are dropped and
// their files never appear; fault() says why.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/render_texture.h"

namespace tools {

class FrameWriter {
  public:
    struct Frame {
        std::filesystem::path path;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, rows from the top
    };
    // Seconds of one frame's work on its worker.
    struct Times {
        double encode = 0.0;
        double write = 0.0;
    };

    // `threads` workers (0: every frame is encoded and written inside
    // submit); submit waits while 2 × `threads` + 2 frames, or frames of
    // maxPixelBytes between them, are on their way (a frame that alone is
    // larger goes when it is the only one).
    static constexpr std::size_t maxPixelBytes = std::size_t{512} << 20;
    explicit FrameWriter(int threads);
    // Finishes every frame handed over.
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // One fewer than the cores, at least 1 and at most 8.
    static int defaultThreads();
    [[nodiscard]] int threads() const { return static_cast<int>(workers_.size()); }

    // A buffer of `bytes` bytes to fill for submit, reusing one of a frame
    // already encoded where there is one (its bytes are left as they were).
    std::vector<std::uint8_t> buffer(std::size_t bytes);
    void submit(Frame frame);
    // Waits until every frame handed over is written or dropped.
    void finish();

    // Why the writer stopped ("cannot write …: No space left on device").
    [[nodiscard]] std::optional<std::string> fault() const;
    // Frames whose files are in place.
    [[nodiscard]] int framesWritten() const;
    // The work of the frame written last.
    [[nodiscard]] Times lastTimes() const;

  private:
    struct Job {
        int index = 0;
        Frame frame;
    };
    // A frame between its encoding and its write; slot index % slots.
    struct Slot {
        bool ready = false;
        std::filesystem::path path;
        std::vector<std::uint8_t> png;  // empty: encoding failed or dropped
        double encodeSeconds = 0.0;
    };
    enum class Fault : std::uint8_t { None, OutOfMemory, Write };
    void work();
    // Encodes a frame and writes whatever is next in order. Never throws, so
    // a worker never dies of memory running out.
    void encode(Job& job, platform::PngEncoder& encoder) noexcept;
    // Writes the encoded frames that are next in order; one thread at a time.
    void writeInOrder(std::unique_lock<std::mutex>& lock) noexcept;
    void recordFault(int index, Fault fault, std::string why = {}) noexcept;

    mutable std::mutex mutex_;
    std::condition_variable jobWaiting_;
    std::condition_variable frameDone_;
    std::deque<Job> queue_;
    std::vector<Slot> slots_;
    std::vector<std::vector<std::uint8_t>> spare_;
    std::size_t pixelBytes_ = 0;  // of the frames handed over and not yet encoded
    int submitted_ = 0;
    int nextToWrite_ = 0;  // also the number of frames written or dropped
    int written_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    Fault fault_ = Fault::None;
    std::string faultWhy_;
    int faultIndex_ = 0;
    Times lastTimes_;
    // Used by submit itself when there are no workers (each worker has its own).
    platform::PngEncoder ownEncoder_;
    std::vector<std::thread> workers_;
};

}  // namespace tools
