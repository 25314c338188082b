#pragma once

#include <gio/gio.h>
#include <glib.h>

#include <chrono>
#include <functional>
#include <memory>

// Runs GLib-style asynchronous calls to their end on the calling thread, within a deadline: the
// calls attach to a main context of their own, so neither the window's main loop nor a prompt
// that nobody answers can hold the caller longer than the deadline.
namespace market::account {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GRef = std::unique_ptr<T, GObjectUnref>;

class GlibCalls {
  public:
    // What a call's start is given: the cancellable and the completion to pass on.
    using Start = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

    explicit GlibCalls(std::chrono::milliseconds limit);
    ~GlibCalls();
    GlibCalls(const GlibCalls&) = delete;
    GlibCalls& operator=(const GlibCalls&) = delete;

    // Starts one call and runs the context until it completes. Its result for the `_finish`
    // function, or null when the deadline passed first (the call is then cancelled).
    GRef<GAsyncResult> run(const Start& start);

    // Whether the deadline passed (and the calls were cancelled).
    bool timed_out() const { return timed_out_; }

  private:
    struct Pending;
    void run_until(const Pending& pending, std::chrono::steady_clock::time_point until);

    GMainContext* context_;
    GRef<GCancellable> cancellable_;
    std::chrono::steady_clock::time_point deadline_;
    bool timed_out_ = false;
};

}  // namespace market::account
