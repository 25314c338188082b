#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace tavik {

// A broadcast queue with fixed room: every receiver sees, in order, every value sent after it
// subscribed; a receiver that fell further behind than the room is told how many it missed and
// goes on with the oldest value still held; once no sender is left and a receiver has read
// everything it is told that the queue closed.
template <class T>
class Broadcast {
    using Wake = boost::asio::experimental::concurrent_channel<void(boost::system::error_code)>;

    struct Shared {
        explicit Shared(boost::asio::any_io_executor ex, std::size_t room) : executor(ex), room(room) {}
        std::mutex lock;
        boost::asio::any_io_executor executor;
        std::size_t room;
        std::deque<T> held;             // values numbered first_seq, first_seq + 1, ...
        std::uint64_t first_seq = 0;
        std::size_t senders = 0;
        std::vector<std::weak_ptr<Wake>> receivers;

        std::uint64_t next_seq() const { return first_seq + held.size(); }
        void wake_all() {
            std::erase_if(receivers, [](const std::weak_ptr<Wake>& w) { return w.expired(); });
            for (auto& weak : receivers) {
                if (auto wake = weak.lock()) wake->try_send(boost::system::error_code{});
            }
        }
    };

public:
    struct Lagged {
        std::uint64_t missed;
    };
    struct Closed {};
    using Received = std::variant<T, Lagged, Closed>;

    class Receiver {
    public:
        Receiver(std::shared_ptr<Shared> shared, std::uint64_t next)
            : shared_(std::move(shared)), next_(next), wake_(std::make_shared<Wake>(shared_->executor, 1)) {
            std::lock_guard guard(shared_->lock);
            shared_->receivers.push_back(wake_);
        }

        boost::asio::awaitable<Received> receive() {
            for (;;) {
                if (auto ready = try_receive()) co_return std::move(*ready);
                co_await wake_->async_receive(boost::asio::use_awaitable);
            }
        }

        std::optional<Received> try_receive() {
            std::lock_guard guard(shared_->lock);
            if (next_ < shared_->first_seq) {
                auto missed = shared_->first_seq - next_;
                next_ = shared_->first_seq;
                return Received{Lagged{missed}};
            }
            if (next_ < shared_->next_seq()) {
                return Received{shared_->held[static_cast<std::size_t>(next_++ - shared_->first_seq)]};
            }
            if (shared_->senders == 0) return Received{Closed{}};
            return std::nullopt;
        }

    private:
        std::shared_ptr<Shared> shared_;
        std::uint64_t next_;
        std::shared_ptr<Wake> wake_;
    };

    class Sender {
    public:
        explicit Sender(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
            std::lock_guard guard(shared_->lock);
            ++shared_->senders;
        }
        Sender(const Sender& other) : Sender(other.shared_) {}
        Sender& operator=(const Sender&) = delete;
        ~Sender() {
            std::lock_guard guard(shared_->lock);
            if (--shared_->senders == 0) shared_->wake_all();
        }

        // The number of receivers that will see the value; empty when none exists and the value
        // is lost.
        std::optional<std::size_t> send(T value) {
            std::lock_guard guard(shared_->lock);
            std::erase_if(shared_->receivers, [](const std::weak_ptr<Wake>& w) { return w.expired(); });
            if (shared_->receivers.empty()) return std::nullopt;
            shared_->held.push_back(std::move(value));
            if (shared_->held.size() > shared_->room) {
                shared_->held.pop_front();
                ++shared_->first_seq;
            }
            shared_->wake_all();
            return shared_->receivers.size();
        }

        Receiver subscribe() const {
            std::uint64_t next;
            {
                std::lock_guard guard(shared_->lock);
                next = shared_->next_seq();
            }
            return Receiver(shared_, next);
        }

    private:
        std::shared_ptr<Shared> shared_;
    };

    static Sender make(boost::asio::any_io_executor executor, std::size_t room) {
        return Sender(std::make_shared<Shared>(std::move(executor), room));
    }
};

}  // namespace tavik
