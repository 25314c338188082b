#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace tavik {

// The program's close as seen by work that changes files outside the program (the game's): once
// the close has begun no such step starts, and the close waits a bounded time for one under way,
// so that nothing is begun there after the window has gone. A step still under way past that
// time is abandoned: it puts nothing in place and makes nothing more, and its undo removes what
// it made.
class Closing {
    struct Marks;
    struct Mark;

public:
    // One step that must not begin after the close, held from its start to its end.
    class Step {
    public:
        Step(Step&&) noexcept = default;
        Step& operator=(Step&&) = delete;
        // An abandoned step ends only once its undo is over, so that the undo never outlives
        // what it reaches (the step's open folders).
        ~Step();

        // What removes the step's unfinished work should the close abandon it before it is
        // settled. Runs at most once, on a thread of the close's, never beside `make`; it must
        // bear running beside the rest of the step.
        void on_abandon(std::function<void()> undo);

        // Runs `make`, which makes something the undo must reach (a file, say), unless the close
        // has abandoned the step: then nothing runs and the answer is false. A making under way
        // when the close abandons the step ends before the undo begins, so whatever the step
        // makes is undone, and nothing is made after the undo.
        bool make(const std::function<void()>& make);

        // Claims the step's ending: true when it may put its work in place, which the close then
        // lets finish and never undoes; false when the close has abandoned it.
        bool settle();

    private:
        friend class Closing;
        Step(std::shared_lock<std::shared_timed_mutex> hold, std::shared_ptr<Marks> marks);

        std::shared_lock<std::shared_timed_mutex> hold_;
        std::shared_ptr<Marks> marks_;
        std::shared_ptr<Mark> mark_;
    };

    Closing();

    // Begins one step; none once the close has begun.
    std::optional<Step> hold();

    // Begins the close and waits up to `patience` for the steps under way. Those not settled by
    // then are abandoned, and their undos are waited for up to `undo_patience` more. False when a
    // step still ran after `patience`.
    bool begin(std::chrono::milliseconds patience, std::chrono::milliseconds undo_patience);

    bool begun() const { return begun_.load(); }

private:
    std::vector<std::shared_ptr<Mark>> abandon();
    void undo(std::vector<std::shared_ptr<Mark>> abandoned, std::chrono::milliseconds patience);

    std::shared_timed_mutex steps_;
    std::atomic<bool> begun_{false};
    std::shared_ptr<Marks> marks_;
};

}  // namespace tavik
