#include "base/closing.hpp"

#include <algorithm>
#include <thread>
#include <utility>

namespace tavik {

// Shared by the close, its steps and the thread that runs the undos, which may outlive the
// close's wait for it.
struct Closing::Marks {
    std::mutex lock;
    std::condition_variable undone;
    std::vector<std::shared_ptr<Mark>> unsettled;
};

struct Closing::Mark {
    enum class State { running, settled, abandoned, undone };
    State state = State::running;
    std::function<void()> undo;
    // Held by a making and by the undo, apart from `Marks::lock` so that the close never waits
    // for the file system.
    std::mutex making;

    bool cut_off() const { return state == State::abandoned || state == State::undone; }
};

Closing::Step::Step(std::shared_lock<std::shared_timed_mutex> hold, std::shared_ptr<Marks> marks)
    : hold_(std::move(hold)), marks_(std::move(marks)), mark_(std::make_shared<Mark>()) {
    std::lock_guard guard(marks_->lock);
    marks_->unsettled.push_back(mark_);
}

Closing::Step::~Step() {
    if (!mark_) return;
    std::unique_lock guard(marks_->lock);
    std::erase(marks_->unsettled, mark_);
    marks_->undone.wait(guard, [&] { return mark_->state != Mark::State::abandoned; });
}

void Closing::Step::on_abandon(std::function<void()> undo) {
    std::lock_guard guard(marks_->lock);
    if (mark_->state == Mark::State::running) mark_->undo = std::move(undo);
}

bool Closing::Step::make(const std::function<void()>& make) {
    std::lock_guard making(mark_->making);
    {
        std::lock_guard guard(marks_->lock);
        if (mark_->cut_off()) return false;
    }
    make();
    return true;
}

bool Closing::Step::settle() {
    std::lock_guard guard(marks_->lock);
    if (mark_->state != Mark::State::running) return mark_->state == Mark::State::settled;
    mark_->state = Mark::State::settled;
    mark_->undo = nullptr;
    std::erase(marks_->unsettled, mark_);
    return true;
}

Closing::Closing() : marks_(std::make_shared<Marks>()) {}

std::optional<Closing::Step> Closing::hold() {
    std::shared_lock<std::shared_timed_mutex> step(steps_);
    if (begun_.load()) return std::nullopt;
    return Step(std::move(step), marks_);
}

bool Closing::begin(std::chrono::milliseconds patience, std::chrono::milliseconds undo_patience) {
    begun_.store(true);
    std::unique_lock<std::shared_timed_mutex> all(steps_, std::defer_lock);
    if (all.try_lock_for(patience)) return true;
    undo(abandon(), undo_patience);
    return false;
}

std::vector<std::shared_ptr<Closing::Mark>> Closing::abandon() {
    std::lock_guard guard(marks_->lock);
    auto abandoned = std::exchange(marks_->unsettled, {});
    for (auto& mark : abandoned) mark->state = Mark::State::abandoned;
    return abandoned;
}

// The undos touch the file system that may be what holds their steps: they run on a thread of
// their own, which the close leaves running past `patience`.
void Closing::undo(std::vector<std::shared_ptr<Mark>> abandoned, std::chrono::milliseconds patience) {
    if (abandoned.empty()) return;
    std::thread undoing([marks = marks_, abandoned] {
        for (const auto& mark : abandoned) {
            {
                std::lock_guard making(mark->making);
                std::function<void()> undo;
                {
                    std::lock_guard guard(marks->lock);
                    undo = std::move(mark->undo);
                }
                if (undo) undo();
            }
            std::lock_guard guard(marks->lock);
            mark->state = Mark::State::undone;
            marks->undone.notify_all();
        }
    });
    std::unique_lock guard(marks_->lock);
    bool undone = marks_->undone.wait_for(guard, patience, [&] {
        return std::ranges::all_of(abandoned, [](const auto& mark) { return mark->state == Mark::State::undone; });
    });
    guard.unlock();
    if (undone) {
        undoing.join();
    } else {
        undoing.detach();
    }
}

}  // namespace tavik
