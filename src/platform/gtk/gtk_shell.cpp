#include "base/log.hpp"
#include "companion/runtime.hpp"
#include "platform/gtk/bridge_call.hpp"
#include "platform/gtk/gobject.hpp"
#include "platform/gtk/page_scheme.hpp"
#include "platform/origin.hpp"
#include "platform/settle_once.hpp"
#include "platform/shell.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <mutex>

namespace platform::gtk {
namespace {

constexpr std::string_view kTarget = "platform::gtk::shell";
constexpr const char* kBridgeName = "tavik";
// Events reach the page as arguments of one page function, never as script text built from them.
constexpr const char* kEventCall = "window.__tavik_event(name, payload);";

using companion::Rejection;

class GtkShell final : public Shell {
  public:
    GtkShell(ShellSetup setup, AppContext context);
    ~GtkShell() override;

    int run() override;
    void dispatch(std::function<void()> work) override;
    companion::Runtime& runtime() override;
    void manage(std::shared_ptr<market::desk::Desk> desk) override;
    void emit(std::string_view event, std::string payload) override;

  private:
    void build_web_context();
    void build_window();
    void run_setup();
    std::shared_ptr<SettleOnce> settler(JSCValue* message, WebKitScriptMessageReply* reply);
    void take_call(JSCValue* message, WebKitScriptMessageReply* reply);
    bool allows(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void hand_to_automation(WebKitAutomationSession* session);
    void deliver_event(const std::string& event, const std::string& payload);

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
    if (context_.dev_address) {
        origin_ = origin_of(*context_.dev_address).value_or("");
        start_address_ = *context_.dev_address;
    } else {
        origin_ = kPageOrigin;
        start_address_ = std::string(kPageOrigin) + "/" + context_.window.page;
    }
    build_web_context();
    build_window();
}

GtkShell::~GtkShell() {
    if (window_) gtk_widget_destroy(window_);
}

void GtkShell::build_web_context() {
    // Ephemeral: the page keeps nothing on disk.
    web_context_ = Ref<WebKitWebContext>::adopt(webkit_web_context_new_ephemeral());
    register_page_scheme(
        web_context_.get(),
        std::make_shared<const PageServer>(context_.page_files, context_.page_policy, origin_));
    if (setup_.automation) {
        webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
        Signal<void(WebKitWebContext*, WebKitAutomationSession*)>::connect(
            web_context_.get(), "automation-started",
            [this](WebKitWebContext*, WebKitAutomationSession* session) {
                hand_to_automation(session);
            });
    }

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
    const auto& record = context_.window;
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), record.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), static_cast<int>(record.width),
                                static_cast<int>(record.height));
    GdkGeometry least{};
    least.min_width = static_cast<int>(record.least_width);
    least.min_height = static_cast<int>(record.least_height);
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &least, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);

    // Until the page paints, the window shows the page's own background rather than white.
    const auto& bg = record.background;
    GdkRGBA background{bg.red / 255.0, bg.green / 255.0, bg.blue / 255.0, bg.alpha / 255.0};
    auto css = Ref<GtkCssProvider>::adopt(gtk_css_provider_new());
    char* rule = g_strdup_printf("window { background-color: rgba(%d,%d,%d,%f); }", bg.red,
                                 bg.green, bg.blue, bg.alpha / 255.0);
    gtk_css_provider_load_from_data(css.get(), rule, -1, nullptr);
    g_free(rule);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window_),
                                   GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    if (context_.window_icon) {
        auto loader = Ref<GdkPixbufLoader>::adopt(gdk_pixbuf_loader_new());
        GError* error = nullptr;
        if (gdk_pixbuf_loader_write(loader.get(), context_.window_icon->data(),
                                    context_.window_icon->size(), &error) &&
            gdk_pixbuf_loader_close(loader.get(), &error)) {
            gtk_window_set_icon(GTK_WINDOW(window_), gdk_pixbuf_loader_get_pixbuf(loader.get()));
        } else {
            gdk_pixbuf_loader_close(loader.get(), nullptr);
            tavik::log::warn(
                kTarget,
                std::string("failed to load the default window icon from the application icon "
                            "resource: ") +
                    (error ? error->message : "the picture does not decode"));
        }
        if (error) g_error_free(error);
    }

    auto* settings = webkit_settings_new();
    view_ = WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_.get(), "user-content-manager",
        content_.get(), "settings", settings, "is-controlled-by-automation",
        setup_.automation ? TRUE : FALSE, "default-content-security-policy",
        context_.dev_address ? context_.page_policy.c_str() : nullptr, nullptr));
    g_object_unref(settings);
    webkit_web_view_set_background_color(view_, &background);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

    Signal<gboolean(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType)>::connect(
        view_, "decide-policy",
        [this](WebKitWebView*, WebKitPolicyDecision* decision,
               WebKitPolicyDecisionType type) -> gboolean {
            if (allows(decision, type)) return FALSE;  // WebKit's own handling goes on
            webkit_policy_decision_ignore(decision);
            return TRUE;
        });
    // A script's window.close() and the end of an automation session close the one window.
    Signal<void(WebKitWebView*)>::connect(view_, "close", [this](WebKitWebView*) {
        if (window_) gtk_widget_destroy(std::exchange(window_, nullptr));
    });
    Signal<void(GtkWidget*)>::connect(window_, "destroy", [this](GtkWidget*) {
        window_ = nullptr;
        view_ = nullptr;
        if (gtk_main_level() > 0) gtk_main_quit();
    });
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
    auto hook = std::move(setup_.setup);
    setup_.setup = nullptr;
    auto outcome = hook(*this);
    hook = nullptr;  // the hook owns the configuration; it is dropped here
    if (!outcome) {
        std::fprintf(stderr, "Failed to setup app: error encountered during setup hook: %s\n",
                     outcome.error().c_str());
        std::fflush(stderr);
        exit_code_ = 101;
        gtk_main_quit();
        return;
    }
    set_up_ = true;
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
}

std::shared_ptr<SettleOnce> GtkShell::settler(JSCValue* message, WebKitScriptMessageReply* reply) {
    // The reply and its script context are let go on the main thread, whichever thread settles.
    auto* held_reply = webkit_script_message_reply_ref(reply);
    auto* held_context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
    return std::make_shared<SettleOnce>(
        [this, held_reply, held_context](std::string envelope) {
            dispatch([held_reply, held_context, envelope = std::move(envelope)] {
                auto value =
                    Ref<JSCValue>::adopt(jsc_value_new_string(held_context, envelope.c_str()));
                webkit_script_message_reply_return_value(held_reply, value.get());
                webkit_script_message_reply_unref(held_reply);
                g_object_unref(held_context);
            });
        },
        companion::envelope(Rejection{"internal failure: the command ended without an answer"}));
}

void GtkShell::take_call(JSCValue* message, WebKitScriptMessageReply* reply) {
    auto settle = settler(message, reply);
    const char* address = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    if (!address || origin_of(address) != origin_) {
        tavik::log::warn(kTarget, "a command call from another origin was refused",
                         {{"address", address ? address : ""}});
        settle->settle(companion::envelope(
            Rejection{"commands are taken only from the companion's own page"}));
        return;
    }
    auto call = read_bridge_call(message);
    if (auto* refused = std::get_if<std::string>(&call)) {
        settle->settle(companion::envelope(Rejection{*refused}));
        return;
    }
    auto& [name, args] = std::get<BridgeCall>(call);
    if (!set_up_) {
        settle->settle(
            companion::envelope(Rejection{"internal failure: the companion is not set up"}));
        return;
    }
    companion::Invoke invoke{name, std::move(args), [settle](companion::Settlement settlement) {
                                 settle->settle(companion::envelope(settlement));
                             }};
    if (!setup_.commands(desk_, runtime().executor(), std::move(invoke))) {
        settle->settle(companion::envelope(Rejection{"Command " + name + " not found"}));
    }
}

bool GtkShell::allows(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return true;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        tavik::log::warn(kTarget, "the page asked for a new window; the companion has one",
                         {{"address", address}});
        return false;
    }
    if (origin_of(address) == origin_) return true;
    tavik::log::warn(kTarget, "a navigation away from the companion's page was refused",
                     {{"address", address}});
    return false;
}

void GtkShell::hand_to_automation(WebKitAutomationSession* session) {
    auto* info = webkit_application_info_new();
    webkit_application_info_set_name(info, context_.product_name.c_str());
    unsigned major = 0, minor = 0, micro = 0;
    std::sscanf(context_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, major, minor, micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    Signal<WebKitWebView*(WebKitAutomationSession*)>::connect(
        session, "create-web-view", [this](WebKitAutomationSession*) { return view_; });
}

void GtkShell::emit(std::string_view event, std::string payload) {
    dispatch([this, event = std::string(event), payload = std::move(payload)] {
        deliver_event(event, payload);
    });
}

void GtkShell::deliver_event(const std::string& event, const std::string& payload) {
    if (!view_) return;
    if (!g_utf8_validate(event.data(), static_cast<gssize>(event.size()), nullptr) ||
        !g_utf8_validate(payload.data(), static_cast<gssize>(payload.size()), nullptr)) {
        tavik::log::error(kTarget, "an event for the page is not valid text", {{"event", event}});
        return;
    }
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&arguments, "{sv}", "name", g_variant_new_string(event.c_str()));
    g_variant_builder_add(&arguments, "{sv}", "payload", g_variant_new_string(payload.c_str()));
    webkit_web_view_call_async_javascript_function(
        view_, kEventCall, -1, g_variant_builder_end(&arguments), nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::string> event(static_cast<std::string*>(data));
            GError* error = nullptr;
            auto value = Ref<JSCValue>::adopt(webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(view), result, &error));
            if (error) {
                tavik::log::warn(kTarget, "the page did not take an event",
                                 {{"event", *event}, {"error", error->message}});
                g_error_free(error);
            }
        },
        new std::string(event));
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
