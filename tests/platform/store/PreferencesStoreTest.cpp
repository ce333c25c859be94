/*
 * Runs one set of expectations against the in-memory store and both SQLite modes, then checks
 * change tracking on the in-memory store alone. Typed values travel through `setTyped` and
 * `getTyped`, so a single table can exercise all value types, and `sameStored` compares them where
 * `==` would be too loose, as with 0.0 and -0.0. In the shared tests values are written, committed
 * and, through `reopen()`, read back from a file that was closed and opened again. A commit brings
 * the pending count to zero, which serves as the baseline where a test needs one.
 */
#include "platform/store/PreferencesStore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "StoreTestFiles.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SqliteStore.hpp"

namespace {

// Picks the setter from the type the variant holds, so `std::get` asks for the alternative that is
// there; a branch paired with the wrong type would throw `std::bad_variant_access`.
void setTyped(PreferencesStore& s, const std::string& key, const StoredValue& v) {
    switch (typeOf(v)) {
        case ValueType::Int: s.setInt(key, std::get<std::int32_t>(v)); break;
        case ValueType::Float: s.setFloat(key, std::get<float>(v)); break;
        case ValueType::Double: s.setDouble(key, std::get<double>(v)); break;
        case ValueType::Decimal: s.setDecimal(key, std::get<Decimal>(v)); break;
        case ValueType::Bool: s.setBool(key, std::get<bool>(v)); break;
        case ValueType::Text: s.setText(key, std::get<std::string>(v)); break;
    }
}

// The type to read is the caller's choice and need not match what was stored, which is how the
// tests provoke a mismatched read.
StoredValue getTyped(const PreferencesStore& s, const std::string& key, ValueType t) {
    switch (t) {
        case ValueType::Int: return s.getInt(key);
        case ValueType::Float: return s.getFloat(key);
        case ValueType::Double: return s.getDouble(key);
        case ValueType::Decimal: return s.getDecimal(key);
        case ValueType::Bool: return s.getBool(key);
        case ValueType::Text: return s.getText(key);
    }
    return {};
}

// The type of each literal picks the variant alternative: 0.0f gives a Float and 0.0 a Double, so
// dropping the suffix would change the type that is expected.
StoredValue defaultOf(ValueType t) {
    switch (t) {
        case ValueType::Int: return std::int32_t{0};
        case ValueType::Float: return 0.0f;
        case ValueType::Double: return 0.0;
        case ValueType::Decimal: return Decimal();
        case ValueType::Bool: return false;
        case ValueType::Text: return std::string();
    }
    return {};
}

constexpr ValueType kAllTypes[] = {ValueType::Int,     ValueType::Float, ValueType::Double,
                                   ValueType::Decimal, ValueType::Bool,  ValueType::Text};

struct TypedCase {
    const char* key;
    StoredValue value;
};

// Ordinary and extreme values. The keys must stay unique, because the round-trip test compares the
// number of stored entries with the number of cases. The text with a NUL is built with its length,
// 3, since a plain C string would end after the `a`. Decimals are given as raw bits to fix their
// scale: 100 with two decimals is 1.00, not 1.
std::vector<TypedCase> typedCases() {
    return {
        {"int", std::int32_t{-123456}},
        {"intMin", std::numeric_limits<std::int32_t>::min()},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"float", 1.43f},
        {"floatNegZero", -0.0f},
        {"floatMax", std::numeric_limits<float>::max()},
        {"double", 0.1},
        {"doubleNegZero", -0.0},
        {"doubleDenormal", std::numeric_limits<double>::denorm_min()},
        {"doubleMax", -std::numeric_limits<double>::max()},
        {"decimalScaled", Decimal::fromBits({12345, 0, 0, 0x80020000u})},  // -123.45
        {"decimalTrailingZero", Decimal::fromBits({100, 0, 0, 0x00020000u})},  // 1.00
        {"decimalMax", Decimal::fromBits({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0})},
        {"boolTrue", true},
        {"boolFalse", false},
        {"text", std::string("MoonColony \xE2\x9C\x93")},
        {"textEmpty", std::string()},
        {"textWithNul", std::string("a\0b", 3)},
        {"textLong", std::string(5000, 'x')},
        {"", std::string("the empty key works too")},
    };
}

// The same contract holds for every store; the file-backed ones are also
// checked after closing and opening the file again.
enum class Kind { Memory, SqlitePlain, SqliteObscured };

class PreferencesStoreContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { store_ = make(); }

    // The expectations run on each open, so a reopen that reports a notice fails the test too. The
    // `std::move` is needed because `opened.store` is a member of a local, which a return
    // statement does not move by itself.
    std::unique_ptr<PreferencesStore> make() {
        if (GetParam() == Kind::Memory) return std::make_unique<MemoryStore>();
        auto mode = GetParam() == Kind::SqlitePlain ? SqliteStore::Mode::Plain : SqliteStore::Mode::Obscured;
        auto opened = SqliteStore::open(folder_ / "test.db", mode);
        EXPECT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.notices.empty());
        return std::move(opened.store);
    }

    // Commits and, for a file-backed store, reads everything back from the file.
    PreferencesStore& reopen() {
        store_->commit();
        if (GetParam() != Kind::Memory) {
            // The old store has to go first: it keeps its file locked while open, so a second open
            // would fail. References to it are dead from here on, so callers continue with the
            // returned one or with `store_`.
            store_.reset();
            store_ = make();
        }
        return *store_;
    }

    // Declared before the store so that it is destroyed after it, when the file is already closed.
    TempFolder folder_;
    std::unique_ptr<PreferencesStore> store_;
};

TEST_P(PreferencesStoreContract, EachTypeRoundTripsAndOtherTypesReadAsDefaults) {
    const auto cases = typedCases();
    for (const auto& c : cases) setTyped(*store_, c.key, c.value);
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 reads values that are still pending, pass 1 those that went through a commit and,
        // for the file-backed kinds, the file.
        PreferencesStore& s = pass == 0 ? *store_ : reopen();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("key \"") + c.key + "\" pass " + std::to_string(pass));
            ASSERT_TRUE(s.has(c.key));
            // Asserted, not just expected, because the next line dereferences the pointer.
            ASSERT_NE(s.find(c.key), nullptr);
            EXPECT_TRUE(sameStored(*s.find(c.key), c.value));
            for (ValueType t : kAllTypes) {
                StoredValue expected = t == typeOf(c.value) ? c.value : defaultOf(t);
                EXPECT_TRUE(sameStored(getTyped(s, c.key, t), expected)) << "read as type " << int(t);
            }
        }
        auto all = s.all();
        ASSERT_EQ(all.size(), cases.size());
        // Strictly rising keys show both the sort order and that no key is listed twice.
        for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].first, all[i].first);
    }
}

// No saved number is ever NaN or infinite: the write is refused with a log
// line naming the key, and the old value stays (in memory and on disk).
TEST_P(PreferencesStoreContract, NonFiniteNumbersAreRefusedAndTheOldValueKept) {
    store_->setDouble("cash_Double", 1234.5);
    store_->setFloat("maxFuel", 20.0f);
    store_->commit();
    LogCapture log;
    const double bad[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    // Saved values write through a slot that remembers where their key is; that way is refused too.
    PreferencesStore::KeySlot cashSlot, fuelSlot;
    // Reading through the slots first means that the writes below use slots that have already been
    // tied to their keys.
    ASSERT_EQ(store_->get<double>("cash_Double", cashSlot), 1234.5);
    ASSERT_EQ(store_->get<float>("maxFuel", fuelSlot), 20.0f);
    for (double v : bad) {
        store_->setDouble("cash_Double", v);
        store_->setFloat("maxFuel", static_cast<float>(v));
        store_->set("cash_Double", StoredValue(v));
        store_->set<double>("cash_Double", v, cashSlot);
        store_->set<float>("maxFuel", static_cast<float>(v), fuelSlot);
    }
    store_->setDouble("fresh", std::numeric_limits<double>::infinity());
    // The good values were committed above, so a count of 0 shows that no refused write was
    // queued, not even for the new key.
    EXPECT_EQ(store_->pendingChanges(), 0u);
    EXPECT_FALSE(store_->has("fresh"));
    PreferencesStore& s = reopen();
    EXPECT_EQ(s.getDouble("cash_Double"), 1234.5);
    EXPECT_EQ(s.getFloat("maxFuel"), 20.0f);
    EXPECT_TRUE(log.contains("refused to save Infinity as saved value \"cash_Double\""));
    EXPECT_TRUE(log.contains("refused to save NaN as saved value \"maxFuel\""));
}

TEST_P(PreferencesStoreContract, AbsentKeyReadsAsEveryTypesDefault) {
    store_->setInt("present", 1);
    PreferencesStore& s = reopen();
    EXPECT_FALSE(s.has("neverWritten"));
    EXPECT_EQ(s.find("neverWritten"), nullptr);
    for (ValueType t : kAllTypes) EXPECT_TRUE(sameStored(getTyped(s, "neverWritten", t), defaultOf(t)));
}

TEST_P(PreferencesStoreContract, WritingAnotherTypeReplacesTheValue) {
    store_->setDecimal("cash", Decimal(2500));
    store_->setDouble("cash", 2.5);
    PreferencesStore& s = reopen();
    EXPECT_EQ(s.getDouble("cash"), 2.5);
    EXPECT_TRUE(sameStored(getTyped(s, "cash", ValueType::Decimal), Decimal()));
    // A single entry shows that the Decimal is gone and not kept beside the Double under the same
    // key.
    EXPECT_EQ(s.all().size(), 1u);
}

TEST_P(PreferencesStoreContract, RemovedKeysStayRemoved) {
    store_->setInt("level", 3);
    store_->setText("tutorialShown", "3,1");
    // For the file-backed kinds this puts both keys in the file, so the removal below has to
    // delete a saved row and not just a pending change.
    reopen();
    store_->remove("level");
    store_->remove("neverWritten");
    EXPECT_FALSE(store_->has("level"));
    PreferencesStore& s = reopen();
    EXPECT_FALSE(s.has("level"));
    EXPECT_EQ(s.getInt("level"), 0);
    EXPECT_EQ(s.getText("tutorialShown"), "3,1");
    // Written again after a removal, within one commit.
    s.setInt("level", 4);
    s.remove("level");
    // The last of the three changes wins at the commit: the result is 5, neither 4 nor absent.
    s.setInt("level", 5);
    EXPECT_EQ(reopen().getInt("level"), 5);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreContract,
                         ::testing::Values(Kind::Memory, Kind::SqlitePlain, Kind::SqliteObscured),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Kind::Memory: return std::string("Memory");
                                 case Kind::SqlitePlain: return std::string("SqlitePlain");
                                 case Kind::SqliteObscured: return std::string("SqliteObscured");
                             }
                             return std::string("?");
                         });

// Writing back exactly what is stored is not a change (the game rewrites some
// values every frame); anything that would store different bits is.
TEST(PreferencesStore, OnlyRealChangesArePending) {
    struct Case {
        const char* what;
        StoredValue before;
        StoredValue after;
        bool pending;
    };
    // Numbers that are equal in value can still differ in bits: 10 with one decimal and 100 with
    // two are both one, yet read back as 1.0 and 1.00, so the second write counts.
    const Case cases[] = {
        {"same int", std::int32_t{7}, std::int32_t{7}, false},
        {"other int", std::int32_t{7}, std::int32_t{8}, true},
        {"same text", std::string("Earth"), std::string("Earth"), false},
        {"same number, other type", std::int32_t{1}, 1.0f, true},
        {"0.0 then -0.0", 0.0, -0.0, true},
        {"same float", 1.43f, 1.43f, false},
        {"1.0 then 1.00", Decimal::fromBits({10, 0, 0, 0x00010000u}), Decimal::fromBits({100, 0, 0, 0x00020000u}), true},
        {"same decimal", Decimal(5), Decimal(5), false},
        {"false then false", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore s;
        setTyped(s, "k", c.before);
        // Even `false`, which an absent key also reads as, is a change when the key was not there
        // before.
        EXPECT_EQ(s.pendingChanges(), 1u);
        s.commit();
        EXPECT_EQ(s.pendingChanges(), 0u);
        setTyped(s, "k", c.after);
        EXPECT_EQ(s.pendingChanges(), c.pending ? 1u : 0u);
        EXPECT_TRUE(sameStored(*s.find("k"), c.after));
    }
}

TEST(PreferencesStore, AKeyChangedManyTimesIsOnePendingChange) {
    MemoryStore s;
    for (int i = 0; i < 100; ++i) s.setInt("currentFuel", i);
    s.setFloat("currentSilo", 480.0f);
    // Changes are counted by key, so 100 writes to one key and one to another make two.
    EXPECT_EQ(s.pendingChanges(), 2u);
}

// Routine keys (values that change as game time passes) may wait for the
// commit timer; any other change, or a removal, is urgent until committed.
TEST(PreferencesStore, OnlyChangesToOtherThanRoutineKeysAreUrgent) {
    MemoryStore s;
    s.addRoutineKeys({"currentFuel", "currentSilo"});
    s.setFloat("currentFuel", 1);
    s.setFloat("currentSilo", 2);
    EXPECT_EQ(s.pendingChanges(), 2u);
    EXPECT_FALSE(s.hasUrgentChanges());
    // One urgent change is enough, even with routine ones waiting beside it.
    s.setInt("level", 2);
    EXPECT_TRUE(s.hasUrgentChanges());
    s.commit();
    EXPECT_FALSE(s.hasUrgentChanges());
    s.setInt("level", 2);
    EXPECT_FALSE(s.hasUrgentChanges()) << "an unchanged value is no change";
    // Removing a routine key can wait as well: the key decides, not the kind of change.
    s.remove("currentFuel");
    EXPECT_FALSE(s.hasUrgentChanges());
    s.remove("level");
    EXPECT_TRUE(s.hasUrgentChanges());
}

}  // namespace
