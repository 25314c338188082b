#include "base/log.hpp"
#include "companion/runtime.hpp"
#include "platform/gtk/automation.hpp"
#include "platform/gtk/bridge_call.hpp"
#include "platform/gtk/dev_page.hpp"
#include "platform/gtk/gobject.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/navigation_lock.hpp"
#include "platform/gtk/page_events.hpp"
#include "platform/gtk/page_scheme.hpp"
#include "platform/gtk/rendering.hpp"
#include "platform/origin.hpp"
#include "platform/settle_once.hpp"
#include "platform/shell.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace platform::gtk {
namespace {

constexpr std::string_view kTarget = "platform::gtk::shell";
constexpr const char* kBridgeName = "tavik";
// How long the close waits for a folder of the game being written to have its set in place, then
// for the temporaries of a set it gave up on to be removed; with the wait for the blocking pool
// after it, the process ends within about two seconds whatever is in flight.
constexpr std::chrono::milliseconds kGameWritePatience{1000};
constexpr std::chrono::milliseconds kGameUndoPatience{200};

using companion::envelope;
using companion::Rejection;

class GtkShell final : public Shell {
  public:
    GtkShell(ShellSetup setup, AppContext context);
    ~GtkShell() override;

    int run() override;
    void dispatch(std::function<void()> work) override;
    companion::Runtime& runtime() override;
    void manage(std::shared_ptr<market::desk::Desk> desk) override;
    tavik::Result<tavik::Done, std::string> emit(std::string_view event,
                                                 std::string payload) override;

  private:
    void build_web_context();
    void build_window();
    void close_window();
    void begin_close();
    void run_setup();
    std::shared_ptr<SettleOnce> settler(JSCValue* message, WebKitScriptMessageReply* reply);
    void take_call(JSCValue* message, WebKitScriptMessageReply* reply);

    ShellSetup setup_;
    AppContext context_;
    std::string origin_;
    std::string start_address_;
    Ref<WebKitWebContext> web_context_;
    Ref<WebKitUserContentManager> content_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::shared_ptr<market::desk::Desk> desk_;
    bool set_up_ = false;
    int exit_code_ = 0;
    std::once_flag runtime_once_;
    std::unique_ptr<companion::Runtime> runtime_;
};

GtkShell::GtkShell(ShellSetup setup, AppContext context)
    : setup_(std::move(setup)), context_(std::move(context)) {
#ifdef TAVIK_DEV_PAGE
    if (context_.dev_address) {
        origin_ = origin_of(*context_.dev_address).value_or("");
        start_address_ = *context_.dev_address;
        context_.page_policy = dev_page_policy(*context_.dev_address, context_.page_policy);
    } else {
#else
    {
#endif
        origin_ = kPageOrigin;
        start_address_ = std::string(kPageOrigin) + "/" + context_.window.page;
    }
    build_web_context();
    build_window();
}

GtkShell::~GtkShell() {
    if (window_) gtk_widget_destroy(window_);
    // The tasks stop before anything they reach goes; the Desk goes before the runtime, whose
    // services its lock and its feed use. Tasks still pending hold the Desk until the runtime
    // drops them, while its services stand.
    if (runtime_) runtime_->stop();
    desk_.reset();
    runtime_.reset();
}

void GtkShell::build_web_context() {
    // Ephemeral: the page keeps nothing on disk.
    web_context_ = Ref<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
    register_page_scheme(
        web_context_.get(),
        std::make_shared<const PageServer>(context_.page_files, context_.page_policy, origin_));
    if (setup_.automation) allow_automation(web_context_.get(), context_, [this] { return view_; });

    content_ = Ref<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(),
                                                                           kBridgeName, nullptr);
    Signal<gboolean(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*)>::connect(
        content_.get(), "script-message-with-reply-received::tavik",
        [this](WebKitUserContentManager*, JSCValue* message,
               WebKitScriptMessageReply* reply) -> gboolean {
            take_call(message, reply);
            return TRUE;
        });
}

void GtkShell::build_window() {
    window_ = make_main_window(context_);
    // In a development build the page comes from the development server, which sends no policy.
    view_ = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(),
                     "user-content-manager", content_.get(), "is-controlled-by-automation",
                     setup_.automation ? TRUE : FALSE, "default-content-security-policy",
                     context_.dev_address ? context_.page_policy.c_str() : nullptr, nullptr));
    paint_background(view_, context_.window.background);
    choose_rendering(view_, setup_.automation);
    lock_navigation(view_, origin_);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

    // A script's window.close() and the end of an automation session close the one window.
    Signal<void(WebKitWebView*)>::connect(view_, "close",
                                          [this](WebKitWebView*) { close_window(); });
    Signal<void(GtkWidget*)>::connect(window_, "destroy", [this](GtkWidget*) {
        // Whatever closed the window, the close begins here: with the closing line it shows how
        // long the close itself took.
        tavik::log::info(kTarget, "the window was closed");
        window_ = nullptr;
        view_ = nullptr;
        begin_close();
        if (gtk_main_level() > 0) gtk_main_quit();
    });
}

void GtkShell::close_window() {
    if (window_) gtk_widget_destroy(std::exchange(window_, nullptr));
}

// From here on nothing more is written into the game's folders; a folder's set being written is
// let finish first, for a bounded time.
void GtkShell::begin_close() {
    if (setup_.signals) setup_.signals->ignore();
    if (runtime_ && !runtime_->closing()->begin(kGameWritePatience, kGameUndoPatience)) {
        tavik::log::warn(kTarget, "a file for the game was still being written when the companion closed");
    }
    // Said once the writes under way are in place or given up: its time is the moment from which
    // nothing is made in the game's folders.
    tavik::log::info(kTarget, "the companion is closing");
}

int GtkShell::run() {
    webkit_web_view_load_uri(view_, start_address_.c_str());
    gtk_widget_show_all(window_);
    gtk_widget_grab_focus(GTK_WIDGET(view_));
    // The hook runs once the loop is going and before any message of the page is handled.
    g_idle_add_full(
        G_PRIORITY_HIGH,
        [](gpointer self) -> gboolean {
            static_cast<GtkShell*>(self)->run_setup();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
    gtk_main();
    return exit_code_;
}

void GtkShell::run_setup() {
    auto hook = std::exchange(setup_.setup, nullptr);
    auto outcome = hook(*this);
    hook = nullptr;  // the hook owns the configuration, which goes with it
    if (!outcome) {
        // The status is decided: a signal from now on leaves it as it is.
        if (setup_.signals) setup_.signals->ignore();
        std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n",
                     outcome.error().c_str());
        std::fflush(stderr);
        exit_code_ = 101;
        gtk_main_quit();
        return;
    }
    set_up_ = true;
    tavik::log::debug(kTarget, "the companion is set up");
}

void GtkShell::dispatch(std::function<void()> work) {
    using Work = std::function<void()>;
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<Work*>(data))();
            return G_SOURCE_REMOVE;
        },
        new Work(std::move(work)), [](gpointer data) { delete static_cast<Work*>(data); });
}

companion::Runtime& GtkShell::runtime() {
    std::call_once(runtime_once_, [this] { runtime_ = std::make_unique<companion::Runtime>(); });
    return *runtime_;
}

void GtkShell::manage(std::shared_ptr<market::desk::Desk> desk) {
    desk_ = std::move(desk);
    // The Desk's tasks start next and may write into the game's folders, so from here on a
    // desktop's logout (SIGTERM) and Ctrl-C in a terminal (SIGINT) close the window as its own
    // close button does; the close then waits for a set being written. The hook may still be
    // running: the close comes once it has returned.
    if (setup_.signals) {
        setup_.signals->close_with([this] { dispatch([this] { close_window(); }); });
    }
}

tavik::Result<tavik::Done, std::string> GtkShell::emit(std::string_view event,
                                                      std::string payload) {
    auto made = PageEvent::make(std::string(event), std::move(payload));
    if (!made) return tavik::fail(std::move(made).error());
    dispatch([this, made = std::move(*made)] {
        if (view_) call_page_event(view_, made);
    });
    return tavik::Done{};
}

std::shared_ptr<SettleOnce> GtkShell::settler(JSCValue* message, WebKitScriptMessageReply* reply) {
    // The reply and its script context are let go on the main thread, whichever thread settles.
    auto* held_reply = webkit_script_message_reply_ref(reply);
    auto* held_context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
    return std::make_shared<SettleOnce>(
        [this, held_reply, held_context](std::string text) {
            dispatch([held_reply, held_context, text = std::move(text)] {
                auto value = Ref<JSCValue>::adopt(jsc_value_new_string(held_context, text.c_str()));
                webkit_script_message_reply_return_value(held_reply, value.get());
                webkit_script_message_reply_unref(held_reply);
                g_object_unref(held_context);
            });
        },
        envelope(Rejection{"internal failure: the command ended without an answer"}));
}

void GtkShell::take_call(JSCValue* message, WebKitScriptMessageReply* reply) {
    auto settle = settler(message, reply);
    const char* address = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    if (!address || origin_of(address) != origin_) {
        tavik::log::warn(kTarget, "a command call from another origin was refused",
                         {{"address", address ? address : ""}});
        settle->settle(
            envelope(Rejection{"commands are taken only from the companion's own page"}));
        return;
    }
    auto call = read_bridge_call(message);
    if (auto* refused = std::get_if<std::string>(&call)) {
        settle->settle(envelope(Rejection{*refused}));
        return;
    }
    auto& [name, args] = std::get<BridgeCall>(call);
    if (!set_up_) {
        settle->settle(envelope(Rejection{"internal failure: the companion is not set up"}));
        return;
    }
    companion::Invoke invoke{name, std::move(args), [settle](companion::Settlement settlement) {
                                 settle->settle(envelope(settlement));
                             }};
    if (!setup_.commands(desk_, runtime().executor(), std::move(invoke))) {
        settle->settle(envelope(Rejection{"Command " + name + " not found"}));
    }
}

}  // namespace
}  // namespace platform::gtk

namespace platform {

tavik::Result<std::unique_ptr<Shell>, ShellError> make_shell(ShellSetup setup, AppContext context) {
    // GLib takes the names once per process.
    static std::once_flag named;
    std::call_once(named, [&] {
        g_set_prgname(context.identifier.c_str());
        g_set_application_name(context.product_name.c_str());
    });
    if (!gtk_init_check(nullptr, nullptr)) {
        return tavik::fail(
            ShellError{"GTK could not open a display (is DISPLAY or WAYLAND_DISPLAY set?)"});
    }
    return std::unique_ptr<Shell>(
        std::make_unique<gtk::GtkShell>(std::move(setup), std::move(context)));
}

}  // namespace platform
