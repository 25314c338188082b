/*
 * Hooks the view's policy decisions so that responses always pass and new-window requests are
 * always refused. Navigations go on only when the requested address has the locked origin, and
 * each refusal is logged with its address before the decision is ignored.
 */
#include "platform/gtk/navigation_lock.hpp"

#include "base/log.hpp"
#include "platform/gtk/gobject.hpp"
#include "platform/origin.hpp"

namespace platform::gtk {
namespace {

constexpr std::string_view kTarget = "platform::gtk::navigation_lock";

bool allows(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
            const std::string& origin) {
    // Response decisions are not navigation decisions, so the navigation cast below would not hold
    // for them.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return true;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        tavik::log::warn(kTarget, "the page asked for a new window; the companion has one",
                         {{"address", address}});
        return false;
    }
    if (origin_of(address) == origin) return true;
    tavik::log::warn(kTarget, "a navigation away from the companion's page was refused",
                     {{"address", address}});
    return false;
}

}  // namespace

void lock_navigation(WebKitWebView* view, std::string origin) {
    Signal<gboolean(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType)>::connect(
        view, "decide-policy",
        [origin = std::move(origin)](WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type) -> gboolean {
            if (allows(decision, type, origin)) return FALSE;  // WebKit's own handling goes on
            // Ignoring the decision and then returning TRUE marks it handled, so no later handler
            // or default action proceeds with it.
            webkit_policy_decision_ignore(decision);
            return TRUE;
        });
}

}  // namespace platform::gtk
