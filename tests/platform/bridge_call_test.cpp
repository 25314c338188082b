/*
 * Tests read_bridge_call, which takes a script value posted by the page and returns either a
 * BridgeCall or a refusal string. A BridgeCall holds the command name and the text of its
 * arguments. The fixture builds messages in two ways. read_text wraps exact bytes as a script
 * string. read_script evaluates a script, so its strings can hold lone surrogates as the page's
 * own can. Accepted messages are checked on both name and args text. Refusals are checked against
 * the whole wrapped message.
 */
#include "platform/gtk/bridge_call.hpp"
#include "platform/gtk/gobject.hpp"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

namespace platform_test {
namespace {

using platform::BridgeCall;
using platform::gtk::Ref;

class BridgeCallTest : public ::testing::Test {
  protected:
    std::variant<BridgeCall, std::string> read_text(std::string_view text) {
        // The value is made from these exact bytes, so embedded NUL bytes and broken JSON reach
        // the reader as they are. The test's own reference to the bytes is released once the value
        // exists.
        GBytes* bytes = g_bytes_new(text.data(), text.size());
        auto message = Ref<JSCValue>::adopt(jsc_value_new_string_from_bytes(context_.get(), bytes));
        g_bytes_unref(bytes);
        return platform::gtk::read_bridge_call(message.get());
    }

    // A message made by a script, as the page makes its strings: one may hold lone surrogates.
    std::variant<BridgeCall, std::string> read_script(const std::string& expression) {
        auto message =
            Ref<JSCValue>::adopt(jsc_context_evaluate(context_.get(), expression.c_str(), -1));
        return platform::gtk::read_bridge_call(message.get());
    }

    // WebKit sets itself up in a process when its web context type is first used, which the
    // program's shell always does before it meets a script value. A JavaScriptCore context made
    // before that leaves every web view the process makes later without its page (it never starts
    // loading), so the window tests of this program would fail after these.
    static JSCContext* new_context() {
        g_type_class_unref(g_type_class_ref(WEBKIT_TYPE_WEB_CONTEXT));
        return jsc_context_new();
    }

    // Each test gets its own context, adopted so that the Ref releases it when the fixture ends.
    Ref<JSCContext> context_ = Ref<JSCContext>::adopt(new_context());
};

TEST_F(BridgeCallTest, ReadsTheNameAndHandsTheArgumentsOnAsWritten) {
    struct Case {
        std::string message;
        std::string name;
        std::string args;
    };
    // args comes back as its original text, with spaces, escapes and duplicate keys kept. Large
    // integers and spellings like 1.10, 1E2 or -0 are never rewritten. The cmd key and its value
    // may be spelled with escapes. The name may hold a NUL, giving six bytes. Unknown keys are
    // ignored, even when repeated.
    const std::vector<Case> cases = {
        {R"({"cmd":"gate","args":{}})", "gate", "{}"},
        {R"( { "args" : { "level" : "error", "detail" : "Flips broke: ü \u0000 \"x\"" }, "cmd" : "client_broke", "more": 1 } )",
         "client_broke", R"({ "level" : "error", "detail" : "Flips broke: ü \u0000 \"x\"" })"},
        {R"({"cmd":"shuffle_batch","args":{"key":"k","crafts":3,"nested":{"list":[1,null,true]}}})",
         "shuffle_batch", R"({"key":"k","crafts":3,"nested":{"list":[1,null,true]}})"},
        // Numbers a double does not hold, and number texts a double would write otherwise.
        {R"({"cmd":"shuffle_batch","args":{"key":"k","crafts":18446744073709551615}})",
         "shuffle_batch", R"({"key":"k","crafts":18446744073709551615})"},
        {R"({"cmd":"shuffle_batch","args":{"key":"k","crafts":9007199254740993}})",
         "shuffle_batch", R"({"key":"k","crafts":9007199254740993})"},
        {R"({"cmd":"x","args":{"a":0.1,"b":1.10,"c":1E2,"d":-0,"e":1e-400,"f":-9223372036854775809}})",
         "x", R"({"a":0.1,"b":1.10,"c":1E2,"d":-0,"e":1e-400,"f":-9223372036854775809})"},
        {R"({"cmd":"gate\u0000x","args":{}})", std::string("gate\0x", 6), "{}"},
        {R"({"cmd":"","args":{}})", "", "{}"},
        {R"({"c\u006dd":"\u0067ate","\u0061rgs":{"k":1}})", "gate", R"({"k":1})"},
        {R"({"cmd":"gate","x":1,"args":{"a":1,"a":2},"x":2})", "gate", R"({"a":1,"a":2})"},
    };
    for (const auto& c : cases) {
        auto read = read_text(c.message);
        // ASSERT stops at the first refused case and shows its reason.
        ASSERT_TRUE(std::holds_alternative<BridgeCall>(read))
            << c.message << ": " << std::get<std::string>(read);
        EXPECT_EQ(std::get<BridgeCall>(read).name, c.name) << c.message;
        EXPECT_EQ(std::get<BridgeCall>(read).args, c.args) << c.message;
    }
}

TEST_F(BridgeCallTest, RefusesMessagesOfAnotherShape) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nonsense", "the message is not a JSON object"},
        {"[1,2]", "the message is not a JSON object"},
        {"null", "the message is not a JSON object"},
        {R"("text")", "the message is not a JSON object"},
        {std::string(R"({"cmd":"gate","args":{}})") + '\0' + "rest",
         "the message is not a JSON object"},
        {std::string(R"({"cmd":"ga)") + '\0' + R"(te","args":{}})",
         "the message is not a JSON object"},
        {R"({"cmd":"gate","args":{"a":1,}})", "the message is not a JSON object"},
        {R"({"cmd":"gate","args":{"crafts":1e400}})", "the message is not a JSON object"},
        {R"({"cmd":"\ud800","args":{}})", "the message is not a JSON object"},
        {R"({"args":{}})", "`cmd` is not text"},
        {R"({"cmd":7,"args":{}})", "`cmd` is not text"},
        {R"({"cmd":"gate","cmd":"sign_out","args":{}})", "`cmd` is given twice"},
        {R"({"cmd":"gate","args":{},"cmd":null})", "`cmd` is given twice"},
        {R"({"c\u006dd":"gate","cmd":"gate","args":{}})", "`cmd` is given twice"},
        {R"({"cmd":"gate","args":{},"args":{}})", "`args` is given twice"},
        {R"({"cmd":"gate"})", "`args` is not a JSON object"},
        {R"({"cmd":"gate","args":null})", "`args` is not a JSON object"},
        {R"({"cmd":"gate","args":[]})", "`args` is not a JSON object"},
        {R"({"cmd":"gate","args":"{}"})", "`args` is not a JSON object"},
        {R"({"cmd":"gate","args":{},"args":[]})", "`args` is given twice"},
    };
    for (const auto& [message, reason] : cases) {
        auto read = read_text(message);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << message;
        // Each reason is wrapped in the same prefix and a reminder of the expected shape.
        EXPECT_EQ(std::get<std::string>(read),
                  "invalid command call: " + reason +
                      R"( (the bridge takes JSON text {"cmd": <name>, "args": {...}}))")
            << message;
    }
}

TEST_F(BridgeCallTest, ReadsAMessageOnlyWhenItsBytesCoverTheWholeString) {
    struct Case {
        std::string script;
        std::string name;
        std::string args;
    };
    // A surrogate pair made by the script arrives as the four UTF-8 bytes of its code point, in
    // the name as in args.
    const std::vector<Case> read = {
        {R"('{"cmd":"gate","args":{"k":"\uD83D\uDE00 \u00FC \u20AC"}}')", "gate",
         "{\"k\":\"\xF0\x9F\x98\x80 \xC3\xBC \xE2\x82\xAC\"}"},
        {R"('{"cmd":"\uD83D\uDE00","args":{}}')", "\xF0\x9F\x98\x80", "{}"},
    };
    for (const auto& c : read) {
        auto call = read_script(c.script);
        ASSERT_TRUE(std::holds_alternative<BridgeCall>(call))
            << c.script << ": " << std::get<std::string>(call);
        EXPECT_EQ(std::get<BridgeCall>(call).name, c.name) << c.script;
        EXPECT_EQ(std::get<BridgeCall>(call).args, c.args) << c.script;
    }

    // JavaScriptCore's bytes end at a lone surrogate: what stands before it must not run.
    const std::vector<std::string> refused = {
        R"('{"cmd":"gate","args":{}}' + '\uD800' + 'junk')",
        R"('{"cmd":"gate","args":{}}' + '\uDC00')",
        R"('{"cmd":"gate","args":{"k":"' + '\uDE00\uD83D' + '"}}')",
        R"('\uD800')",
    };
    // The refusal is the same wherever the lone surrogate stands: after a complete and valid
    // message, alone, or in a reversed pair.
    const std::string refusal =
        "invalid command call: the message is not well-formed text "
        R"((the bridge takes JSON text {"cmd": <name>, "args": {...}}))";
    for (const auto& script : refused) {
        auto call = read_script(script);
        ASSERT_TRUE(std::holds_alternative<std::string>(call)) << script;
        EXPECT_EQ(std::get<std::string>(call), refusal) << script;
    }
}

TEST_F(BridgeCallTest, RefusesAMessageThatIsNotText) {
    // A number is not a string, so it is refused. Only the start of the message is fixed by this
    // check.
    auto number = Ref<JSCValue>::adopt(jsc_value_new_number(context_.get(), 4));
    auto read = platform::gtk::read_bridge_call(number.get());
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_TRUE(
        std::get<std::string>(read).starts_with("invalid command call: the message is not text"));
}

}  // namespace
}  // namespace platform_test
