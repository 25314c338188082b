#include "market/account/vault.hpp"

#include "base/log.hpp"
#include "market/account/bearer_token.hpp"
#include "market/account/glib_call.hpp"

#include <libsecret/secret.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace market::account::vault {
namespace {

constexpr const char* kTarget = "market::account::vault";
constexpr const char* kService = "Tavik";
constexpr const char* kUser = "companion";
constexpr const char* kItemLabel = "Tavik companion sign-in";

// Items are found by service and user alone, whatever schema name stored them, so that an item
// written by the desktop's tools counts as the kept sign-in too.
const SecretSchema schema = [] {
    SecretSchema made{};
    made.name = "org.tavik.Companion.SignIn";
    made.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    made.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    made.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    made.attributes[2] = {"battletag", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
}();

struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, TableUnref>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorHolder = std::unique_ptr<GError, ErrorFree>;

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using Value = std::unique_ptr<SecretValue, ValueUnref>;

using Items = std::vector<GRef<SecretItem>>;

// The attribute values live as long as the table: the constants, or the caller's texts.
Attributes attributes(const char* battletag = nullptr) {
    Attributes table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(kService));
    g_hash_table_insert(table.get(), const_cast<char*>("user"), const_cast<char*>(kUser));
    if (battletag) {
        g_hash_table_insert(table.get(), const_cast<char*>("battletag"),
                            const_cast<char*>(battletag));
    }
    return table;
}

VaultError keychain(std::string text) {
    return VaultError{VaultError::Keychain{std::move(text)}};
}

// The store's failure in words; a call cut off by the limit says so instead of "cancelled".
VaultError store_failure(const GlibCalls& calls, std::chrono::milliseconds limit,
                         const GError* error) {
    if (calls.timed_out()) {
        return keychain(fmt::format("the credential store did not answer within {} seconds",
                                    std::chrono::ceil<std::chrono::seconds>(limit).count()));
    }
    return keychain(error ? error->message : "the credential store gave no reason");
}

std::size_t utf16_units(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char byte : text) {
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A token is held to what the credential store keeps, whether it is about to be kept or was read.
std::string too_long(std::string_view what) {
    return fmt::format("{} is longer than the {} characters the credential store keeps", what,
                       kLongestToken);
}

using Service = GRef<SecretService>;

// A proxy of the Secret Service for one operation alone. libsecret's shared proxy keeps talking to
// the daemon it first met: it would learn that the daemon went only in the main context it was made
// in, which ends with that operation, so a keyring daemon that came back would never be reached.
tavik::Result<Service, VaultError> open_service(GlibCalls& calls, std::chrono::milliseconds limit) {
    auto result = calls.run([&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
        secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, cancel, done, data);
    });
    GError* raw = nullptr;
    SecretService* service = result ? secret_service_open_finish(result.get(), &raw) : nullptr;
    ErrorHolder error(raw);
    if (!service) return tavik::fail(store_failure(calls, limit, error.get()));
    return Service(service);
}

// Every item of the sign-in, unlocked where the store can unlock it.
tavik::Result<Items, VaultError> find_items(GlibCalls& calls, std::chrono::milliseconds limit,
                                            SecretService* service, SecretSearchFlags extra) {
    auto lookup = attributes();
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | extra);
    auto result = calls.run([&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
        secret_service_search(service, &schema, lookup.get(), flags, cancel, done, data);
    });
    GError* raw = nullptr;
    GList* list = result ? secret_service_search_finish(service, result.get(), &raw) : nullptr;
    ErrorHolder error(raw);
    if (!result || error) return tavik::fail(store_failure(calls, limit, error.get()));
    Items items;
    for (GList* at = list; at; at = at->next) items.emplace_back(SECRET_ITEM(at->data));
    g_list_free(list);
    return items;
}

// Runs one call on an item whose `_finish` gives a success flag.
template <class StartFn, class FinishFn>
tavik::Result<tavik::Done, VaultError> item_call(GlibCalls& calls, std::chrono::milliseconds limit,
                                                 StartFn start, FinishFn finish, SecretItem* item) {
    auto result = calls.run([&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
        start(cancel, done, data);
    });
    GError* raw = nullptr;
    bool ok = result && finish(item, result.get(), &raw);
    ErrorHolder error(raw);
    if (!ok) return tavik::fail(store_failure(calls, limit, error.get()));
    return tavik::Done{};
}

tavik::Result<tavik::Done, VaultError> delete_item(GlibCalls& calls,
                                                   std::chrono::milliseconds limit,
                                                   SecretItem* item) {
    return item_call(
        calls, limit,
        [&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
            secret_item_delete(item, cancel, done, data);
        },
        secret_item_delete_finish, item);
}

tavik::Result<tavik::Done, VaultError> store_new(GlibCalls& calls, std::chrono::milliseconds limit,
                                                 SecretService* service, SecretValue* value,
                                                 const char* battletag) {
    auto table = attributes(battletag);
    auto result = calls.run([&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
        secret_service_store(service, &schema, table.get(), SECRET_COLLECTION_DEFAULT, kItemLabel,
                             value, cancel, done, data);
    });
    GError* raw = nullptr;
    bool ok = result && secret_service_store_finish(service, result.get(), &raw);
    ErrorHolder error(raw);
    if (!ok) return tavik::fail(store_failure(calls, limit, error.get()));
    return tavik::Done{};
}

// Rewrites the item in place, secret first, so that a failure leaves the old token whole.
tavik::Result<tavik::Done, VaultError> rewrite(GlibCalls& calls, std::chrono::milliseconds limit,
                                               SecretItem* item, SecretValue* value,
                                               const char* battletag) {
    auto secret = item_call(
        calls, limit,
        [&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
            secret_item_set_secret(item, value, cancel, done, data);
        },
        secret_item_set_secret_finish, item);
    if (!secret) return secret;
    auto table = attributes(battletag);
    return item_call(
        calls, limit,
        [&](GCancellable* cancel, GAsyncReadyCallback done, gpointer data) {
            secret_item_set_attributes(item, &schema, table.get(), cancel, done, data);
        },
        secret_item_set_attributes_finish, item);
}

SecretItem* newest(const Items& items) {
    auto it = std::max_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return secret_item_get_modified(a.get()) < secret_item_get_modified(b.get());
    });
    return it->get();
}

std::string battletag_of(SecretItem* item) {
    Attributes table(secret_item_get_attributes(item));
    auto* value = static_cast<const char*>(g_hash_table_lookup(table.get(), "battletag"));
    return value ? value : "";
}

class SecretServiceVault final : public Vault {
  public:
    explicit SecretServiceVault(std::chrono::milliseconds limit) : limit_(limit) {}

    tavik::Result<tavik::Done, VaultError> keep_sign_in(std::string_view token,
                                                        std::string_view battletag) override {
        if (utf16_units(token) > kLongestToken) {
            return tavik::fail(keychain(too_long("the sign-in")));
        }
        // The value's own copy lives in memory that libsecret wipes.
        Value value(
            secret_value_new(token.data(), static_cast<gssize>(token.size()), "text/plain"));
        std::string tag(battletag);

        GlibCalls calls(limit_);
        auto service = open_service(calls, limit_);
        if (!service) return tavik::fail(std::move(service).error());
        auto items = find_items(calls, limit_, service->get(), SECRET_SEARCH_NONE);
        if (!items) return tavik::fail(std::move(items).error());
        if (items->empty())
            return store_new(calls, limit_, service->get(), value.get(), tag.c_str());

        SecretItem* kept = newest(*items);
        auto rewritten = rewrite(calls, limit_, kept, value.get(), tag.c_str());
        if (!rewritten) return rewritten;
        // Items left by earlier runs or by hand would otherwise shadow the new token.
        for (const auto& item : *items) {
            if (item.get() == kept) continue;
            auto deleted = delete_item(calls, limit_, item.get());
            if (!deleted) return deleted;
        }
        return tavik::Done{};
    }

    ReadOutcome read_kept_sign_in() override {
        GlibCalls calls(limit_);
        auto service = open_service(calls, limit_);
        if (!service) return std::move(service).error();
        auto items = find_items(calls, limit_, service->get(), SECRET_SEARCH_LOAD_SECRETS);
        if (!items) return std::move(items).error();
        if (items->empty()) {
            tavik::log::warn(kTarget, "no sign-in is kept in the credential store yet");
            return NothingKept{};
        }
        SecretItem* item = newest(*items);
        Value value(secret_item_get_secret(item));
        if (!value) return keychain("the kept sign-in is locked and could not be unlocked");
        gsize length = 0;
        const gchar* bytes = secret_value_get(value.get(), &length);
        if (!g_utf8_validate_len(bytes, length, nullptr))
            return keychain("the kept sign-in is not text");
        // Signed in with such a token, every request would fail unsent, or go out with another
        // token, and no refusal would ever end the sign-in.
        if (auto why = unsendable_token(std::string_view(bytes, length)))
            return keychain(fmt::format("the kept sign-in {}", *why));
        // Kept by another program or by hand: it would go out on every request all the same.
        if (utf16_units(std::string_view(bytes, length)) > kLongestToken)
            return keychain(too_long("the kept sign-in"));
        return KeptSignIn{tavik::make_secret(std::string(bytes, length)), battletag_of(item)};
    }

    tavik::Result<Forgotten, VaultError> forget_sign_in() override {
        GlibCalls calls(limit_);
        auto service = open_service(calls, limit_);
        if (!service) return tavik::fail(std::move(service).error());
        auto items = find_items(calls, limit_, service->get(), SECRET_SEARCH_NONE);
        if (!items) return tavik::fail(std::move(items).error());
        if (items->empty()) {
            tavik::log::warn(kTarget, "there was no sign-in in the credential store to forget");
            return Forgotten{.nothing_kept = true};
        }
        for (const auto& item : *items) {
            auto deleted = delete_item(calls, limit_, item.get());
            if (!deleted) return tavik::fail(std::move(deleted).error());
        }
        return Forgotten{.nothing_kept = false};
    }

  private:
    std::chrono::milliseconds limit_;
};

}  // namespace

std::shared_ptr<Vault> system_vault(std::chrono::milliseconds limit) {
    return std::make_shared<SecretServiceVault>(limit);
}

}  // namespace market::account::vault
