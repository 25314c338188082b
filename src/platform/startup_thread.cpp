/*
 * Runs a piece of work on a new POSIX thread with a chosen stack size and blocks until it ends.
 * Both a failed thread start and an exception thrown by the work come back as a ThreadFailure
 * value.
 */
#include "platform/startup_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>

namespace platform {
namespace {

struct Job {
    std::function<void()> work;
    std::optional<std::string> failure;
};

void* run_job(void* arg) {
    auto* job = static_cast<Job*>(arg);
    // The work's exceptions are caught on its own thread, where one left uncaught would end the
    // process; the message is kept for the caller.
    try {
        job->work();
    } catch (const std::exception& e) {
        job->failure = e.what();
    } catch (...) {
        job->failure = "an unknown failure";
    }
    return nullptr;
}

ThreadFailure not_started(int error) {
    return {ThreadFailure::Kind::not_started,
            std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")"};
}

}  // namespace

tavik::Result<tavik::Done, ThreadFailure> run_on_own_thread(std::size_t stack_bytes,
                                                            std::function<void()> work) {
    // The job lives on this function's stack; the join below keeps it valid for the whole of the
    // thread's run.
    Job job{std::move(work), std::nullopt};
    pthread_attr_t attributes;
    if (int error = pthread_attr_init(&attributes)) return tavik::fail(not_started(error));
    pthread_t thread;
    int error = pthread_attr_setstacksize(&attributes, stack_bytes);
    if (!error) error = pthread_create(&thread, &attributes, run_job, &job);
    // The attributes are destroyed on both paths before the error is checked, so a refused stack
    // size and a failed create share one not_started failure.
    pthread_attr_destroy(&attributes);
    if (error) return tavik::fail(not_started(error));
    pthread_join(thread, nullptr);
    if (job.failure)
        return tavik::fail(ThreadFailure{ThreadFailure::Kind::ended_abnormally, *job.failure});
    return tavik::Done{};
}

}  // namespace platform
