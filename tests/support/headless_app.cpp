/*
 * Runs commands and collects events without a window. invoke hands a call to the dispatcher and
 * blocks on a promise for its settlement. emit records each event under lock_ and wakes
 * wait_for_events, unless a queued refusal makes it fail first.
 */
#include "support/headless_app.hpp"

#include "base/overloaded.hpp"
#include "json/write.hpp"

#include <condition_variable>
#include <future>

namespace tavik::testing {

HeadlessApp::~HeadlessApp() {
    if (runtime_) runtime_->stop();
}

// The runtime is made on first use, and the destructor stops it only if it was made.
companion::Runtime& HeadlessApp::runtime() {
    if (!runtime_) runtime_ = std::make_unique<companion::Runtime>();
    return *runtime_;
}

void HeadlessApp::manage(std::shared_ptr<market::desk::Desk> desk) { desk_ = std::move(desk); }

Result<Done, std::string> HeadlessApp::emit(std::string_view event, std::string payload) {
    {
        std::lock_guard guard(lock_);
        if (!refusals_.empty()) {
            auto refusal = std::move(refusals_.front());
            refusals_.pop_front();
            return fail(std::move(refusal));
        }
    }
    Event emitted{std::string(event), std::move(payload)};
    // on_event runs outside lock_, so the callback may call events() without deadlocking on the
    // non-recursive mutex.
    if (on_event) on_event(emitted);
    std::lock_guard guard(lock_);
    events_.push_back(std::move(emitted));
    emitted_.notify_all();
    return Done{};
}

void HeadlessApp::refuse_events(std::vector<std::string> errors) {
    std::lock_guard guard(lock_);
    // Replaces any refusals still queued instead of adding to them.
    refusals_.assign(std::make_move_iterator(errors.begin()), std::make_move_iterator(errors.end()));
}

companion::Settlement HeadlessApp::invoke(std::string name, std::string args, std::chrono::seconds patience) {
    // The promise is shared with the callback, so a settlement that arrives after the wait below
    // has timed out still has a live promise to set.
    auto settled = std::make_shared<std::promise<companion::Settlement>>();
    auto future = settled->get_future();
    companion::Invoke call{std::move(name), std::move(args),
                           [settled](companion::Settlement settlement) { settled->set_value(std::move(settlement)); }};
    // The name is copied before call is moved into the dispatcher, for the not-found text.
    auto unknown = call.name;
    if (!companion::dispatch_command(desk_, runtime().executor(), std::move(call))) {
        return companion::Rejection{"Command " + unknown + " not found"};
    }
    if (future.wait_for(patience) != std::future_status::ready) {
        return companion::Rejection{"the command was not answered in time"};
    }
    return future.get();
}

std::vector<HeadlessApp::Event> HeadlessApp::events() const {
    std::lock_guard guard(lock_);
    return events_;
}

std::vector<HeadlessApp::Event> HeadlessApp::wait_for_events(std::size_t count, std::chrono::seconds patience) {
    std::unique_lock guard(lock_);
    // Returns whatever was emitted when the wait ends, even if fewer than count events arrived, so
    // the caller must check the size.
    emitted_.wait_for(guard, patience, [&] { return events_.size() >= count; });
    return events_;
}

std::string settlement_line(const companion::Settlement& settlement) {
    return std::visit(Overloaded{
                          [](const companion::Answer& answer) { return "{\"ok\":" + answer.json + "}"; },
                          [](const market::CommandError& error) { return "{\"err\":" + json::write(error) + "}"; },
                          [](const companion::Rejection& rejection) {
                              return "{\"err\":" + json::write(rejection.text) + "}";
                          },
                      },
                      settlement);
}

}  // namespace tavik::testing
