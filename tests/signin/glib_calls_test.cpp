#include "market/account/glib_call.hpp"

#include <gtest/gtest.h>

namespace market::account {
namespace {

using namespace std::chrono_literals;

// A D-Bus proxy let go of after its call hands the freeing of its subscriptions' data to the
// calls' context as an idle call; dropped unrun, that data leaks with every use of the vault.
TEST(GlibCalls, RunsTheCleanupsLeftOnItsContextBeforeItGoes) {
    bool cleaned = false;
    {
        GlibCalls calls(5s);
        auto result = calls.run([](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
            GTask* task = g_task_new(nullptr, cancel, done, data);
            g_task_return_boolean(task, TRUE);
            g_object_unref(task);
        });
        ASSERT_TRUE(result);
        GSource* cleanup = g_idle_source_new();
        g_source_set_callback(
            cleanup,
            [](gpointer flag) {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &cleaned, nullptr);
        g_source_attach(cleanup, g_main_context_get_thread_default());
        g_source_unref(cleanup);
    }
    EXPECT_TRUE(cleaned);
}

}  // namespace
}  // namespace market::account
