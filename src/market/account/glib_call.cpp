#include "market/account/glib_call.hpp"

#include <algorithm>

namespace market::account {
namespace {

// How long a cancelled call may take to report its cancellation.
constexpr std::chrono::seconds cancel_grace{2};

}  // namespace

struct GlibCalls::Pending {
    GAsyncResult* result = nullptr;

    static void done(GObject*, GAsyncResult* result, gpointer data) {
        static_cast<Pending*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
    }
};

GlibCalls::GlibCalls(std::chrono::milliseconds limit)
    : context_(g_main_context_new()),
      cancellable_(g_cancellable_new()),
      deadline_(std::chrono::steady_clock::now() + limit) {
    g_main_context_push_thread_default(context_);
}

GlibCalls::~GlibCalls() {
    // Objects let go of by then hand their last cleanups to this context as idle calls (D-Bus
    // proxies free their signal subscriptions' data so); run those rather than drop them.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    // A call that never reported holds its own reference to the context.
    g_main_context_unref(context_);
}

GRef<GAsyncResult> GlibCalls::run(const Start& start) {
    if (timed_out_) return nullptr;
    auto* pending = new Pending;
    start(cancellable_.get(), &Pending::done, pending);
    run_until(*pending, deadline_);
    if (!pending->result) {
        timed_out_ = true;
        g_cancellable_cancel(cancellable_.get());
        run_until(*pending, std::chrono::steady_clock::now() + cancel_grace);
    }
    // A call that ignores its cancellation may still report later, so its slot stays allocated.
    if (!pending->result) return nullptr;
    GRef<GAsyncResult> result(pending->result);
    delete pending;
    return result;
}

void GlibCalls::run_until(const Pending& pending, std::chrono::steady_clock::time_point until) {
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    bool expired = false;
    GSource* timer = g_timeout_source_new(static_cast<guint>(std::max<long long>(left.count(), 0)));
    g_source_set_callback(
        timer,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired, nullptr);
    g_source_attach(timer, context_);
    while (!pending.result && !expired) g_main_context_iteration(context_, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
}

}  // namespace market::account
