#pragma once
// Private to the input module: script entries waiting for their time.
//
// Entries timed by frame and entries timed in seconds wait in two lists, each
// kept in time order (entries of the same time in the order they were added),
// so a frame looks only at the entries that fall due and not at the whole
// script. Entries that fall due together are handed out in the order they
// were added, whichever list they come from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/input/detail/input_script.h"

namespace platform::detail {

class ScriptQueue {
  public:
    // A frame that begins this close before an entry's time counts as at it.
    static constexpr double kTimeSlack = 1e-6;

    void add(std::vector<ScriptEntry> entries) {
        byFrame_.dropApplied();
        bySeconds_.dropApplied();
        for (ScriptEntry& e : entries)
            (e.bySeconds ? bySeconds_ : byFrame_).entries.push_back({added_++, std::move(e)});
        byFrame_.sort([](const ScriptEntry& a, const ScriptEntry& b) { return a.frame < b.frame; });
        bySeconds_.sort(
            [](const ScriptEntry& a, const ScriptEntry& b) { return a.seconds < b.seconds; });
    }

    [[nodiscard]] std::size_t size() const { return byFrame_.pending() + bySeconds_.pending(); }
    [[nodiscard]] bool empty() const { return size() == 0; }

    // Calls `apply` with every event of the entries due at the start of frame
    // `frame` (the first frame being 1), which begins at `seconds` of unscaled
    // time, and lets those entries go.
    template <class Apply>
    void applyDue(std::int64_t frame, double seconds, Apply&& apply) {
        due_.clear();
        byFrame_.takeWhile(due_, [&](const ScriptEntry& e) { return e.frame <= frame; });
        bySeconds_.takeWhile(
            due_, [&](const ScriptEntry& e) { return seconds + kTimeSlack >= e.seconds; });
        auto byAdding = [](const Queued* a, const Queued* b) { return a->added < b->added; };
        if (!std::is_sorted(due_.begin(), due_.end(), byAdding))
            std::sort(due_.begin(), due_.end(), byAdding);
        for (const Queued* q : due_)
            for (const InputEvent& e : q->entry.events) apply(e);
    }

  private:
    struct Queued {
        std::uint64_t added = 0;  // place among all entries ever added
        ScriptEntry entry;
    };
    // Entries in time order; those before `next` are applied. They stay until
    // the next add, so a frame frees nothing.
    struct TimeLine {
        std::vector<Queued> entries;
        std::size_t next = 0;

        [[nodiscard]] std::size_t pending() const { return entries.size() - next; }
        void dropApplied() {
            entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(next));
            next = 0;
        }
        // Entries of the same time keep the order in which they were added.
        template <class Earlier>
        void sort(Earlier earlier) {
            std::stable_sort(entries.begin(), entries.end(), [&](const Queued& a, const Queued& b) {
                return earlier(a.entry, b.entry);
            });
        }
        template <class Due>
        void takeWhile(std::vector<const Queued*>& out, Due due) {
            for (; next < entries.size() && due(entries[next].entry); ++next)
                out.push_back(&entries[next]);
        }
    };
    TimeLine byFrame_;
    TimeLine bySeconds_;
    std::vector<const Queued*> due_;  // kept between frames for its memory
    std::uint64_t added_ = 0;
};

}  // namespace platform::detail
