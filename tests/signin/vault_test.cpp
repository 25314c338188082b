// The vault against a real Secret Service. vault.test.sh runs these inside a private D-Bus
// session and names the setting in TAVIK_VAULT_SETTING; elsewhere they are skipped.
#include "market/account/vault.hpp"
#include "signin/keyring.hpp"
#include "signin/log_lines.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace market::account::vault {
namespace {

using namespace std::chrono_literals;

// These are the warnings the vault writes when a forget or a read finds no item; tests count them
// in LogLines to check that each case warns exactly once.
constexpr const char* kForgetNothing =
    "WARN market::account::vault: there was no sign-in in the credential store to forget";
constexpr const char* kNothingKept =
    "WARN market::account::vault: no sign-in is kept in the credential store yet";

using signin_test::tool_output;

// Tests choose whether to run from TAVIK_VAULT_SETTING. An unset variable matches no setting, so
// every test skips.
bool in_setting(const char* name) {
    const char* setting = std::getenv("TAVIK_VAULT_SETTING");
    return setting && std::string(setting) == name;
}

std::string token_of(const ReadOutcome& outcome) {
    auto* kept = std::get_if<KeptSignIn>(&outcome);
    return kept ? std::string(kept->token->expose()) : "<none>";
}

class VaultOnKeyring : public testing::Test {
  protected:
    void SetUp() override {
        if (!in_setting("keyring")) GTEST_SKIP() << "needs the keyring that vault.test.sh starts";
        // Every test starts from an empty store.
        (void)vault->forget_sign_in();
        // Cleared after the forget because forgetting an empty store writes kForgetNothing, which
        // each test would otherwise count.
        log.clear();
    }

    // Built at construction, before SetUp runs, so a vault with a 10 second answer limit exists
    // even in a test that skips.
    std::shared_ptr<Vault> vault = system_vault(10s);
    signin_test::LogLines log;
};

// On an empty store, a read yields NothingKept rather than an error, and a forget succeeds with
// nothing_kept set. Each writes its own warning once.
TEST_F(VaultOnKeyring, NothingKeptIsNoFailure) {
    auto outcome = vault->read_kept_sign_in();
    EXPECT_TRUE(std::holds_alternative<NothingKept>(outcome));
    EXPECT_EQ(log.count(kNothingKept), 1u);

    auto forgotten = vault->forget_sign_in();
    ASSERT_TRUE(forgotten.ok()) << forgotten.error().text();
    EXPECT_TRUE(forgotten->nothing_kept);
    EXPECT_EQ(log.count(kForgetNothing), 1u);
}

TEST_F(VaultOnKeyring, KeepsTheTokenByteForByteWithTheName) {
    // Non-ASCII text, a tab and a double space check that the token comes back unchanged both
    // through the vault and through secret-tool, and that a plain keep and read log nothing.
    const std::string token = "t\u00f6ken\twith  spaces";
    ASSERT_TRUE(vault->keep_sign_in(token, "Player#1234").ok());

    auto outcome = vault->read_kept_sign_in();
    ASSERT_TRUE(std::holds_alternative<KeptSignIn>(outcome));
    EXPECT_EQ(token_of(outcome), token);
    EXPECT_EQ(std::get<KeptSignIn>(outcome).battletag, "Player#1234");
    EXPECT_EQ(tool_output(signin_test::kLookUpKept), token);
    EXPECT_TRUE(log.all().empty());
}

// Two keeps leave one item: the first forget removes it, the second finds nothing and warns once,
// and the lookup then prints nothing.
TEST_F(VaultOnKeyring, KeepingAgainReplacesTheOneItem) {
    ASSERT_TRUE(vault->keep_sign_in("first", "One#1").ok());
    ASSERT_TRUE(vault->keep_sign_in("second", "Two#2").ok());

    auto outcome = vault->read_kept_sign_in();
    EXPECT_EQ(token_of(outcome), "second");
    EXPECT_EQ(std::get<KeptSignIn>(outcome).battletag, "Two#2");

    auto first = vault->forget_sign_in();
    ASSERT_TRUE(first.ok());
    EXPECT_FALSE(first->nothing_kept);
    auto second = vault->forget_sign_in();
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(second->nothing_kept);
    EXPECT_EQ(log.count(kForgetNothing), 1u);
    EXPECT_EQ(tool_output(signin_test::kLookUpKept), "");
}

TEST_F(VaultOnKeyring, AnItemStoredByTheDesktopToolCounts) {
    // secret-tool stores an item with only the attributes service=Tavik and user=companion. The
    // vault finds it, and with no name stored, battletag reads as empty.
    tool_output("printf 'by-hand' | secret-tool store --label=hand service Tavik user companion");
    auto outcome = vault->read_kept_sign_in();
    EXPECT_EQ(token_of(outcome), "by-hand");
    EXPECT_EQ(std::get<KeptSignIn>(outcome).battletag, "");

    // Keeping takes that item over instead of leaving a second one beside it.
    ASSERT_TRUE(vault->keep_sign_in("mine", "Me#1").ok());
    EXPECT_EQ(token_of(vault->read_kept_sign_in()), "mine");
    ASSERT_TRUE(vault->forget_sign_in().ok());
    EXPECT_TRUE(std::holds_alternative<NothingKept>(vault->read_kept_sign_in()));
}

// The limit counts UTF-16 units, not bytes. 640 emoji are 2560 bytes of UTF-8 but 1280 units, so
// they are kept; one more 'a' makes 1281 units and is refused.
TEST_F(VaultOnKeyring, HoldsAtMost1280Utf16Units) {
    const std::string emoji = "\U0001F600";  // two UTF-16 units
    struct Case {
        std::string token;
        bool kept;
    };
    const Case cases[] = {
        {std::string(1280, 'a'), true},
        {std::string(1281, 'a'), false},
        {[&] {
             std::string t;
             for (int i = 0; i < 640; ++i) t += emoji;
             return t;
         }(),
         true},
        {[&] {
             std::string t = "a";
             for (int i = 0; i < 640; ++i) t += emoji;
             return t;
         }(),
         false},
        {std::string(2000, 'a'), false},
    };
    // Each round starts by keeping "earlier", which also replaces whatever the previous round
    // left.
    for (const auto& c : cases) {
        ASSERT_TRUE(vault->keep_sign_in("earlier", "").ok());
        auto kept = vault->keep_sign_in(c.token, "");
        EXPECT_EQ(kept.ok(), c.kept) << c.token.size() << " bytes";
        // A refused token leaves the earlier one in place.
        EXPECT_EQ(token_of(vault->read_kept_sign_in()), c.kept ? c.token : "earlier");
        if (!kept.ok()) {
            EXPECT_EQ(kept.error().text(),
                      "the system's credential store could not be used: the sign-in is longer than "
                      "the 1280 characters the credential store keeps");
            // One kept by another hand is not read either, and stays where it is.
            ASSERT_TRUE(vault->forget_sign_in().ok());
            // secret-tool stores the refused token directly, skipping the vault's check on
            // keeping, so the read path's own length check is exercised. The token goes in as a
            // printf argument rather than the format.
            tool_output("printf '%s' '" + c.token +
                        "' | secret-tool store --label=long service Tavik user companion");
            auto read = vault->read_kept_sign_in();
            ASSERT_TRUE(std::holds_alternative<VaultError>(read)) << c.token.size() << " bytes";
            EXPECT_EQ(std::get<VaultError>(read).text(),
                      "the system's credential store could not be used: the kept sign-in is longer "
                      "than the 1280 characters the credential store keeps");
            EXPECT_EQ(tool_output(signin_test::kLookUpKept), c.token);
        }
    }
}

// A kept token that no request could carry as it is would leave the player signed in with every
// request failing unsent: reading it fails with the reason, and the item stays where it is.
TEST_F(VaultOnKeyring, AKeptTokenThatARequestCannotCarryIsNotRead) {
    struct Case {
        std::string token;
        std::string why;
    };
    const std::string cannot_carry = "holds a byte that a header value cannot carry";
    // CR, 0x01, LF and DEL are refused as bytes a header value cannot carry. A token made only of
    // blanks, and one with a blank at either end, each get their own reason after the fixed
    // prefix.
    const Case cases[] = {
        {"T0K\r", cannot_carry},
        {"\x01", cannot_carry},
        {"t\nu", cannot_carry},
        {"t\x7f", cannot_carry},
        {"   ", "is only blanks"},
        {" \t", "is only blanks"},
        {" T0K", "begins or ends with a blank"},
        {"T0K\t", "begins or ends with a blank"},
    };
    for (const auto& c : cases) {
        // Keeping does not apply these checks, only reading does, so each token is stored through
        // the vault itself.
        ASSERT_TRUE(vault->keep_sign_in(c.token, "Kept#1").ok());
        auto outcome = vault->read_kept_sign_in();
        ASSERT_TRUE(std::holds_alternative<VaultError>(outcome)) << testing::PrintToString(c.token);
        EXPECT_EQ(std::get<VaultError>(outcome).text(),
                  "the system's credential store could not be used: the kept sign-in " + c.why);
        EXPECT_EQ(tool_output(signin_test::kLookUpKept), c.token);
    }
    // None of these refusals writes a warning; the reason travels only in the VaultError.
    EXPECT_TRUE(log.all().empty());
}

TEST_F(VaultOnKeyring, ASecretThatIsNotTextCannotBeRead) {
    // In the C++ literal, \\377 reaches printf as \377, the octal escape for byte 0xFF. That byte
    // is not valid UTF-8, so the stored secret is not text.
    tool_output("printf 'a\\377b' | secret-tool store --label=bad service Tavik user companion");
    auto outcome = vault->read_kept_sign_in();
    ASSERT_TRUE(std::holds_alternative<VaultError>(outcome));
    EXPECT_EQ(std::get<VaultError>(outcome).text(),
              "the system's credential store could not be used: the kept sign-in is not text");
}

// The keyring's daemon dies and a new one comes up on the same keyring: whatever the vault reached
// before, its next call reaches the daemon that runs now.
TEST(VaultOnRestartedKeyring, EachCallReachesTheDaemonThatRunsNow) {
    if (!in_setting("restart")) GTEST_SKIP() << "needs the keyring that vault.test.sh restarts";
    signin_test::LogLines log;
    // One vault object is kept across three restarts, so a read, a keep and a forget are each the
    // first call after a restart.
    auto vault = system_vault(10s);
    (void)vault->forget_sign_in();
    ASSERT_TRUE(vault->keep_sign_in("before", "Before#1").ok());

    // A false result from either stops the test at once.
    ASSERT_TRUE(signin_test::stop_keyring());
    ASSERT_TRUE(signin_test::start_keyring());

    auto read = vault->read_kept_sign_in();
    ASSERT_FALSE(std::holds_alternative<VaultError>(read)) << std::get<VaultError>(read).text();
    EXPECT_EQ(token_of(read), "before");

    ASSERT_TRUE(signin_test::stop_keyring());
    ASSERT_TRUE(signin_test::start_keyring());
    auto kept = vault->keep_sign_in("after", "After#2");
    ASSERT_TRUE(kept.ok()) << kept.error().text();
    EXPECT_EQ(tool_output(signin_test::kLookUpKept), "after");

    ASSERT_TRUE(signin_test::stop_keyring());
    ASSERT_TRUE(signin_test::start_keyring());
    auto forgotten = vault->forget_sign_in();
    ASSERT_TRUE(forgotten.ok()) << forgotten.error().text();
    EXPECT_FALSE(forgotten->nothing_kept);
    EXPECT_EQ(tool_output(signin_test::kLookUpKept), "");
}

// With no session bus, all three calls must fail, and together they must finish within 5 seconds,
// well under the vault's 10 second limit.
TEST(VaultWithoutStore, NoSessionBusFailsAtOnce) {
    if (!in_setting("no-bus")) GTEST_SKIP() << "needs the bus-less setting of vault.test.sh";
    auto vault = system_vault(10s);
    auto started = std::chrono::steady_clock::now();
    auto outcome = vault->read_kept_sign_in();
    ASSERT_TRUE(std::holds_alternative<VaultError>(outcome));
    EXPECT_TRUE(std::get<VaultError>(outcome).text().starts_with(
        "the system's credential store could not be used: "));
    EXPECT_FALSE(vault->keep_sign_in("t", "").ok());
    EXPECT_FALSE(vault->forget_sign_in().ok());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

// Claims the Secret Service's name on the bus and never answers a call, as a keyring does while
// its password prompt waits.
class SilentService {
  public:
    // Connects as a bus client to the address in DBUS_SESSION_BUS_ADDRESS. On failure the test is
    // marked failed and connection_ stays null, which the destructor allows.
    SilentService() {
        GError* error = nullptr;
        connection_ = g_dbus_connection_new_for_address_sync(
            std::getenv("DBUS_SESSION_BUS_ADDRESS"),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!connection_) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
            return;
        }
        // The filter is installed before the name is requested, so no call sent to the name can be
        // answered before swallowing starts.
        g_dbus_connection_add_filter(connection_, &swallow, nullptr, nullptr);
        // RequestName makes this connection the owner of the Secret Service's well-known name, so
        // the vault's calls arrive here. The reply is only checked for an error and then released.
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.secrets", 4u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (!reply) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
            return;
        }
        g_variant_unref(reply);
    }
    ~SilentService() {
        if (connection_) g_object_unref(connection_);
    }

  private:
    // Incoming method calls are dropped by releasing the message and returning null, so a caller
    // waits until its own timeout. Replies, signals and everything outgoing pass through
    // unchanged.
    static GDBusMessage* swallow(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                 gpointer) {
        if (incoming &&
            g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
            g_object_unref(message);
            return nullptr;
        }
        return message;
    }

    GDBusConnection* connection_ = nullptr;
};

// With a 1 second limit, the read must fail with that limit named in its text, and the read and
// forget together must end within 8 seconds.
TEST(VaultWithoutStore, AStoreThatNeverAnswersIsGivenUpOnInTime) {
    if (!in_setting("silent")) GTEST_SKIP() << "needs the keyring-less bus of vault.test.sh";
    SilentService service;
    auto vault = system_vault(1s);
    auto started = std::chrono::steady_clock::now();
    auto outcome = vault->read_kept_sign_in();
    ASSERT_TRUE(std::holds_alternative<VaultError>(outcome));
    EXPECT_EQ(std::get<VaultError>(outcome).text(),
              "the system's credential store could not be used: the credential store did not "
              "answer within 1 seconds");
    EXPECT_FALSE(vault->forget_sign_in().ok());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
}

}  // namespace
}  // namespace market::account::vault
