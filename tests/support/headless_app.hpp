#pragma once

#include "companion/app_handle.hpp"
#include "companion/commands/dispatcher.hpp"
#include "companion/runtime.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavik::testing {

// The application without a window: the same runtime, Desk and dispatcher as the real program,
// with window events kept for the caller to read.
class HeadlessApp : public companion::AppHandle {
public:
    struct Event {
        std::string name;
        std::string payload;
    };

    ~HeadlessApp() override;

    companion::Runtime& runtime() override;
    void manage(std::shared_ptr<market::desk::Desk> desk) override;
    tavik::Result<tavik::Done, std::string> emit(std::string_view event, std::string payload) override;

    // Makes the next emissions fail, one for each error text, in order, as a shell's would.
    void refuse_events(std::vector<std::string> errors);

    const std::shared_ptr<market::desk::Desk>& desk() const { return desk_; }

    // Dispatches one call as the shell would and waits for its settlement.
    companion::Settlement invoke(std::string name, std::string args,
                                 std::chrono::seconds patience = std::chrono::seconds(60));

    std::vector<Event> events() const;
    // Waits until at least `count` events have been emitted.
    std::vector<Event> wait_for_events(std::size_t count, std::chrono::seconds patience = std::chrono::seconds(30));

    // Called for every event as it is emitted, from the emitting thread.
    std::function<void(const Event&)> on_event;

private:
    std::unique_ptr<companion::Runtime> runtime_;
    std::shared_ptr<market::desk::Desk> desk_;
    mutable std::mutex lock_;
    std::condition_variable emitted_;
    std::vector<Event> events_;
    std::deque<std::string> refusals_;
};

// The settlement as one JSON line: {"ok":answer}, {"err":{"kind","detail"}} or {"err":"text"}.
std::string settlement_line(const companion::Settlement& settlement);

}  // namespace tavik::testing
