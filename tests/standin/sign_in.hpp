#pragma once

#include "exchange.hpp"

namespace standin {

// GET "/auth/battlenet/start?port=P&challenge=C": the Battle.net page in little, with a link that
// signs in (back to the companion's loopback callback with a code bound to the challenge) and one
// that refuses (with error=access_denied). A browser follows the one its player picks.
Answer battlenet_start(const Received& request);

// POST "/v1/auth/device": checks the code and that the verifier hashes to the code's challenge,
// then answers a token for that sign-in; a wrong code or verifier is refused with 409.
Answer device_exchange(const Received& request);

}  // namespace standin
