#pragma once

#include <glib-object.h>

#include <utility>

// Small owners for GObject references and signal handlers, so that no C callback needs global
// state and no reference is dropped by hand.
namespace platform::gtk {

// Owns one reference to a GObject.
template <class T>
class Ref {
  public:
    Ref() = default;
    // Takes over a reference the caller already owns.
    static Ref adopt(T* object) {
        Ref ref;
        ref.object_ = object;
        return ref;
    }
    // Takes a reference of its own.
    static Ref share(T* object) {
        if (object) g_object_ref(object);
        return adopt(object);
    }
    ~Ref() { reset(); }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() {
        if (object_) g_object_unref(std::exchange(object_, nullptr));
    }

  private:
    T* object_ = nullptr;
};

// Connects a callable to a signal whose handler has the signature R(Args...) (without the trailing
// user data); the callable lives as long as the connection.
template <class Signature>
struct Signal;

template <class R, class... Args>
struct Signal<R(Args...)> {
    template <class Fn>
    static gulong connect(gpointer instance, const char* name, Fn fn) {
        auto trampoline =
            +[](Args... args, gpointer data) -> R { return (*static_cast<Fn*>(data))(args...); };
        return g_signal_connect_data(
            instance, name, G_CALLBACK(trampoline), new Fn(std::move(fn)),
            [](gpointer data, GClosure*) { delete static_cast<Fn*>(data); }, GConnectFlags(0));
    }
};

}  // namespace platform::gtk
