#pragma once

#include "base/result.hpp"

#include <webkit2/webkit2.h>

#include <string>

namespace platform::gtk {

// An event for the page whose name and payload (JSON text) are known to be valid text, as the
// page's call needs them; made on any thread, so that the emitter learns when it cannot be.
class PageEvent {
  public:
    // Fails with the shell's error text when the name or the payload is not valid UTF-8.
    static tavik::Result<PageEvent, std::string> make(std::string name, std::string payload);

    const std::string& name() const { return name_; }
    const std::string& payload() const { return payload_; }

  private:
    PageEvent(std::string name, std::string payload)
        : name_(std::move(name)), payload_(std::move(payload)) {}

    std::string name_;
    std::string payload_;
};

// Calls the page's window.__tavik_event(name, payload) with both as arguments, so nothing from the
// event becomes script source. Main thread only.
void call_page_event(WebKitWebView* view, const PageEvent& event);

}  // namespace platform::gtk
