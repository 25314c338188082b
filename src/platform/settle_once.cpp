/*
 * Delivers one envelope per call: the atomic flag lets only the first settle through, and the
 * destructor sends the unanswered envelope otherwise.
 */
#include "platform/settle_once.hpp"

namespace platform {

SettleOnce::SettleOnce(Deliver deliver, std::string unanswered)
    : deliver_(std::move(deliver)), unanswered_(std::move(unanswered)) {}

SettleOnce::~SettleOnce() {
    settle(std::move(unanswered_));
}

void SettleOnce::settle(std::string envelope) {
    if (settled_.exchange(true)) return;
    deliver_(std::move(envelope));
}

}  // namespace platform
