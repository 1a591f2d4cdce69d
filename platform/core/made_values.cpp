/*
 * Makes each named value at most once, on a worker thread or on the thread that first asks for it,
 * and shares the result. One mutex guards the entries, the queue and the counters. enqueue()
 * registers and queues an entry, work() takes entries from the front, and get() takes over one
 * that has not started; both then make it through run(). A single condition variable announces new
 * work, finished values and shutdown.
 */
#include "platform/core/made_values.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/log.h"

namespace platform {

namespace {

// Workers leave a core to the main thread, and a few are plenty: the values
// are made once, behind a scene that is already playing.
std::size_t workerCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give 3 workers, 3 give 2, and 1 or an unknown count (reported as 0) gives 1.
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
#endif
}

}  // namespace

struct MadeValues::Entry {
    // A constructor, not an aggregate: the web build's compiler cannot make an
    // aggregate from parentheses (make_shared).
    Entry(std::type_index t, Erased m) : type(t), make(std::move(m)) {}

    std::type_index type;
    Erased make;
    bool started = false;
    bool done = false;
    std::shared_ptr<const void> value;
    std::exception_ptr failure;
};

MadeValues::~MadeValues() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Makes still queued are dropped, but one already running is finished, because join()
        // waits for it.
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::size_t MadeValues::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return e.second->done; }));
}

std::size_t MadeValues::madeOnDemand() const {
    std::lock_guard lock(mutex_);
    return onDemand_;
}

void MadeValues::waitForPrepared() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        // An empty queue is not enough: an entry leaves it when its making starts, not when it
        // ends.
        return queue_.empty() && std::all_of(entries_.begin(), entries_.end(), [](const auto& e) {
                   return !e.second->started || e.second->done;
               });
    });
}

// Makes the value with the lock released, so that other names can be asked
// for meanwhile (a make function may itself ask for made values).
void MadeValues::run(Entry& entry, std::unique_lock<std::mutex>& lock) {
    entry.started = true;
    Erased make = std::move(entry.make);
    lock.unlock();
    std::shared_ptr<const void> value;
    std::exception_ptr failure;
    try {
        value = make();
    } catch (...) {
        // Kept because an exception leaving a worker thread would end the program. get() rethrows
        // it on every call for the name; the make is not tried again.
        failure = std::current_exception();
    }
    lock.lock();
    entry.value = std::move(value);
    entry.failure = failure;
    entry.done = true;
    changed_.notify_all();
}

std::shared_ptr<const void> MadeValues::get(std::string_view name, std::type_index type,
                                            Erased make) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end())
        it = entries_.emplace(std::string(name), std::make_shared<Entry>(type, std::move(make)))
                 .first;
    const std::shared_ptr<Entry> entry = it->second;
    if (entry->type != type)
        throw std::logic_error("made value \"" + std::string(name) +
                               "\" asked for as another type");
    if (!entry->started) {
        ++onDemand_;
        // Off the queue, so that no worker starts it as well.
        std::erase(queue_, entry);
        lock.unlock();
        log::info("Making \"" + std::string(name) + "\" on first use");
        lock.lock();
        // Another caller may have started it while the lock was released for the log line.
        if (!entry->started) run(*entry, lock);
    }
    // Passes at once if the value was made above. A make function must not ask for its own name,
    // or it would wait here for itself.
    changed_.wait(lock, [&] { return entry->done; });
    if (entry->failure) std::rethrow_exception(entry->failure);
    return entry->value;
}

void MadeValues::enqueue(std::string_view name, std::type_index type, Erased make) {
    const std::size_t wanted = workerCount();
    if (wanted == 0) return;
    {
        std::lock_guard lock(mutex_);
        // The first registration of a name wins; this make function is dropped.
        if (entries_.contains(name)) return;
        auto entry = std::make_shared<Entry>(type, std::move(make));
        entries_.emplace(std::string(name), entry);
        queue_.push_back(std::move(entry));
        // Threads start only as the backlog grows: with one worker, a second starts if two entries
        // are queued, but not if the first was already taken.
        if (workers_.size() < wanted && workers_.size() < queue_.size())
            workers_.emplace_back([this] { work(); });
    }
    changed_.notify_all();
}

void MadeValues::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::shared_ptr<Entry> entry = queue_.front();
        queue_.erase(queue_.begin());
        run(*entry, lock);
    }
}

}  // namespace platform
