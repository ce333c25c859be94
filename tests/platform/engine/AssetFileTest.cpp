/*
 * Checks how AssetFile reads JSON by dotted key: which values the checked readers refuse and with
 * what message, which limit values they accept, and that lookups remain tied to the right document
 * when files are copied, moved or reassigned. The documents are given as text, so no real asset
 * file is needed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/AssetFile.hpp"

namespace {

// A checked reader handed a value it cannot use: the error names the file, the key and what was expected.
struct Refused {
    const char* name;
    const char* json;
    // Calls the one reader under test; it has to ask for the key 'a.b', because the test looks for
    // that key in the message.
    std::function<void(const AssetFile&)> read;
    // A fragment of the message, found by substring search, so the rest of the wording may change.
    const char* expected;
};

class CheckedReaders : public ::testing::TestWithParam<Refused> {};

TEST_P(CheckedReaders, RefuseWithTheFileTheKeyAndWhatWasExpected) {
    const Refused& c = GetParam();
    const AssetFile f = AssetFile::fromText("tuning.json", c.json);
    try {
        c.read(f);
        // Reached when the reader returned instead of throwing, which would otherwise let the case
        // pass unnoticed.
        ADD_FAILURE() << "read " << c.json;
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("assets/tuning.json: key 'a.b'"), std::string::npos) << what;
        EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
}

// Each document breaks one rule. The fraction 1.5 is above 1, so it can fail just for not being
// whole; the size [10, 0] has a good width and fails on its height; the list [1] is a list but has
// one entry where two are asked for.
INSTANTIATE_TEST_SUITE_P(
    Values, CheckedReaders,
    ::testing::Values(Refused{"ZeroIsNotPositive", R"({"a": {"b": 0}})", [](const AssetFile& f) { f.positive("a.b"); },
                              "a number above 0"},
                      Refused{"PositiveMissing", R"({"a": {}})", [](const AssetFile& f) { f.positive("a.b"); },
                              "a number"},
                      Refused{"NegativeIsNotNonNegative", R"({"a": {"b": -0.5}})",
                              [](const AssetFile& f) { f.nonNegative("a.b"); }, "0 or more"},
                      Refused{"ZeroIsNotAtLeastOne", R"({"a": {"b": 0}})",
                              [](const AssetFile& f) { f.atLeastOne("a.b"); }, "1 or more"},
                      Refused{"FractionIsNotWhole", R"({"a": {"b": 1.5}})",
                              [](const AssetFile& f) { f.atLeastOne("a.b"); }, "a whole number"},
                      Refused{"FlatSize", R"({"a": {"b": [10, 0]}})", [](const AssetFile& f) { f.size("a.b"); },
                              "a width and height above 0"},
                      Refused{"ShortList", R"({"a": {"b": [1]}})", [](const AssetFile& f) { f.count("a.b", 2); },
                              "a list of at least 2"},
                      Refused{"NotAList", R"({"a": {"b": 3}})", [](const AssetFile& f) { f.count("a.b"); }, "a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals: 0 is accepted by nonNegative() though positive() refuses it, 1
// is the least that atLeastOne() takes, and a list of exactly two satisfies a minimum of two.
TEST(CheckedReaders, AcceptTheValuesAtTheirLimits) {
    const AssetFile f = AssetFile::fromText(
        "tuning.json", R"({"small": 0.001, "zero": 0, "one": 1, "size": [0.5, 2], "list": [[1, 2], [3, 4]]})");
    EXPECT_FLOAT_EQ(f.positive("small"), 0.001f);
    EXPECT_FLOAT_EQ(f.nonNegative("zero"), 0.0f);
    EXPECT_EQ(f.atLeastOne("one"), 1);
    EXPECT_EQ(f.size("size"), (Vec2{0.5f, 2}));
    EXPECT_EQ(f.count("list", 2), 2u);
    // List entries are numbered from 0, so entry 1 is the second pair.
    EXPECT_EQ(f.vec2(AssetFile::at("list", 1)), (Vec2{3, 4}));
}

}  // namespace

// Keys read once are found faster the next time; a copy, a move or an assignment must still
// read its own document, never the one the keys were first found in.
TEST(AssetLookups, ACopiedMovedOrReassignedFileReadsItsOwnDocument) {
    AssetFile first = AssetFile::fromText("a.json", R"({"hud": {"label": {"at": [1, 2]}}, "list": [5, 6]})");
    EXPECT_EQ(first.vec2("hud.label.at"), (Vec2{1, 2}));
    EXPECT_EQ(first.integer("list.1"), 6);
    EXPECT_EQ(first.integer("list.01"), 6) << "the same entry by another spelling";

    // The copy is made after the keys were looked up, and first then gets a document with other
    // values and a shorter list. A remembered lookup that was carried over would show as an old
    // value here or as an entry list.1 that no longer exists.
    AssetFile copy = first;
    first = AssetFile::fromText("b.json", R"({"hud": {"label": {"at": [3, 4]}}, "list": [7]})");
    EXPECT_EQ(first.name(), "b.json");
    EXPECT_EQ(first.vec2("hud.label.at"), (Vec2{3, 4}));
    EXPECT_FALSE(first.has("list.1"));
    EXPECT_EQ(copy.vec2("hud.label.at"), (Vec2{1, 2}));
    EXPECT_EQ(copy.integer("list.1"), 6);

    const AssetFile moved = std::move(copy);
    EXPECT_EQ(moved.vec2("hud.label.at"), (Vec2{1, 2}));
    // After the move, copy is given a new value before it is read again.
    copy = moved;
    EXPECT_EQ(copy.integer("list.1"), 6);
    // The list has entries 0 and 1, so index 2 is past its end and must throw.
    EXPECT_THROW(copy.integer("list.2"), AssetError);
}
