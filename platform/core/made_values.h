#pragma once
// Values made by code once and kept: generated images, sounds, whole sets of
// looks. Each has a name; the first call to made() for a name makes the
// value, later calls share it, so a scene built again finds its looks ready.
//
// prepare() hands the making to a worker thread instead, for a value wanted
// later (say, the next scene's looks made while the title sequence plays);
// made() for that name then takes the worker's result, waiting if it is not
// done yet, or makes it itself if no worker has started on it. A make
// function run by a worker must only fill memory (pixels, samples): no engine
// calls, no components, no GL. Where threads are not available, prepare()
// leaves the making to the first made().
//
//   const auto& looks = world.resources().made<Looks>("game looks", &Looks::make);

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

namespace platform {

class MadeValues {
  public:
    MadeValues() = default;
    ~MadeValues();
    MadeValues(const MadeValues&) = delete;
    MadeValues& operator=(const MadeValues&) = delete;

    template <class T, class Make>
    const T& made(std::string_view name, Make&& make) {
        return *static_cast<const T*>(
            get(name, typeid(T), erase<T>(std::function<T()>(std::forward<Make>(make)))).get());
    }
    template <class T, class Make>
    void prepare(std::string_view name, Make&& make) {
        enqueue(name, typeid(T), erase<T>(std::function<T()>(std::forward<Make>(make))));
    }

    // Values made so far (prepared ones count once done or taken).
    [[nodiscard]] std::size_t count() const;
    // Values that made() had to make itself on the calling thread: not
    // prepared, or prepared but not yet started by a worker.
    [[nodiscard]] std::size_t madeOnDemand() const;
    // Waits until every prepared value is made (tests, benchmarks).
    void waitForPrepared();

  private:
    using Erased = std::function<std::shared_ptr<const void>()>;
    struct Entry;

    template <class T>
    static Erased erase(std::function<T()> make) {
        return [make = std::move(make)]() -> std::shared_ptr<const void> {
            return std::make_shared<const T>(make());
        };
    }
    std::shared_ptr<const void> get(std::string_view name, std::type_index type, Erased make);
    void enqueue(std::string_view name, std::type_index type, Erased make);
    void work();
    void run(Entry& entry, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<Entry>, std::less<>> entries_;
    std::vector<std::shared_ptr<Entry>> queue_;
    std::vector<std::thread> workers_;
    std::size_t onDemand_ = 0;
    bool stopping_ = false;
};

}  // namespace platform
