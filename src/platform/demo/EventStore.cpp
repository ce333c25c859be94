/*
 * Keeps analytics events in an SQLite table, with an in-memory queue in front of it.
 * EventStore::open goes through EventStoreOpener, which opens the file, creates the table and
 * prepares the statements; pruning follows before the caller gets the store. append() adds to
 * queue_, and flushLocked() moves the whole queue into the table in one transaction. The queue,
 * the prepared statements and the waiting_ counter are shared between threads, so the public calls
 * that use them hold mutex_, while the private helpers expect it to be held already.
 */
#include "platform/demo/EventStore.hpp"

#include <sodium.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Log.hpp"
#include "platform/store/FilesAside.hpp"

namespace fs = std::filesystem;

namespace {
// Runs at each open, hence IF NOT EXISTS. The UNIQUE id is what makes an insert with a clashing id
// fail, which flushLocked() answers with a new id. The index lets the waiting events be read in
// seq order without a sort.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL UNIQUE,"
    " sink TEXT NOT NULL,"
    " time TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " uploaded INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS events_pending ON events(uploaded, seq);";

// select() reads these columns by position, 0 to 5, so a change of order here needs the same
// change there.
constexpr const char* kColumns = "id, sink, time, name, params, uploaded";

// Moves an unusable database (and its -wal / -shm) aside; returns where it went.
fs::path moveAside(const fs::path& file) {
    // The leading :: picks the function from FilesAside.hpp; without it the name would mean this
    // one-argument function, which hides the other.
    const MovedAside moved = ::moveAside(file, {"-wal", "-shm"});
    if (moved.to.empty()) {
        throw std::runtime_error("could not move \"" + file.string() + "\" aside: " + moved.error.message());
    }
    return moved.to;
}

// Writes the parameters as compact JSON, in their own order because ordered_json keeps insertion
// order. Bytes that are not valid UTF-8 become replacement characters; by default dump() would
// throw on them and the event could not be queued.
std::string paramsJson(const EventParams& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params) object[name] = value;
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Strings come back without their JSON quotes and other values as their JSON text, so a stored 5
// becomes "5". Text that parses but is not an object, such as [1], takes the same way out as text
// that does not parse.
EventParams paramsFromJson(std::string_view text) {
    EventParams out;
    try {
        auto object = nlohmann::ordered_json::parse(text);
        if (object.is_object()) {
            for (auto& [name, value] : object.items())
                out.add(name, value.is_string() ? value.get<std::string>() : value.dump());
            return out;
        }
    } catch (const std::exception&) {
    }
    // A row whose parameters cannot be read keeps its text, so nothing is lost.
    return EventParams{{"_unreadable_params", std::string(text)}};
}

std::string columnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    // The text is fetched before its byte count, so the count is that of the UTF-8 form. It is
    // copied because SQLite's pointer only holds until the next step or reset. A NULL column gives
    // an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when the scope ends, whatever happens.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        // A SELECT left unreset would keep its read open, and a statement must be reset before it
        // can be bound again. sqlite3_reset keeps the bound values, so they are cleared separately
        // to free the copied texts.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};
}  // namespace

struct EventStoreOpener {
    // Opens the database and prepares everything; returns the SQLite code of the
    // first failure (SQLITE_OK when the store is ready) and its message.
    static int tryOpen(EventStore& store, std::string& message) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(store.file_.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        // Stored before the result is checked: SQLite usually hands out a connection even when
        // opening fails, and close() has to release it.
        store.db_ = db;
        if (rc != SQLITE_OK) {
            message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            return rc;
        }
        sqlite3_busy_timeout(db, 2000);
        // With plain result codes a clashing id reports SQLITE_CONSTRAINT itself and not a more
        // detailed variant, so the comparisons in flushLocked() and open() match.
        sqlite3_extended_result_codes(db, 0);
        char* err = nullptr;
        // A WAL checkpointed every 200 pages and cut back to 1 MB, never synced (not
        // even while the file is made and turned to WAL, so the sync mode comes first):
        // analytics are not worth a disk flush. Not locked for the session: tools
        // and tests read the file while the game runs. A small page cache: the file
        // only grows at its end, and SQLite's usual 2 MB of cache would fill with
        // pages written once and never read again.
        rc = sqlite3_exec(db,
                          "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL; "
                          "PRAGMA wal_autocheckpoint=200; PRAGMA journal_size_limit=1048576; "
                          "PRAGMA cache_size=-256;",
                          nullptr, nullptr, &err);
        // SQLite reads the file lazily, so a file that is no database is usually noticed by these
        // first statements and not by sqlite3_open_v2.
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            message = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            return rc;
        }
        const std::string select = std::string("SELECT ") + kColumns + " FROM events";
        // Prepared after the schema, since preparing fails while the table is missing. The
        // "uploaded = 0" in the mark statement keeps an event marked twice from being counted
        // twice. A statement added here must also be added to close().
        struct {
            sqlite3_stmt** target;
            std::string sql;
        } statements[] = {
            {&store.insert_, "INSERT INTO events(id, sink, time, name, params) VALUES(?1, ?2, ?3, ?4, ?5)"},
            {&store.pending_, select + " WHERE uploaded = 0 ORDER BY seq LIMIT ?1"},
            {&store.all_, select + " ORDER BY seq"},
            {&store.mark_, "UPDATE events SET uploaded = 1 WHERE id = ?1 AND uploaded = 0"},
            {&store.count_, "SELECT COUNT(*) FROM events"},
            {&store.countPending_, "SELECT COUNT(*) FROM events WHERE uploaded = 0"},
            {&store.deletePending_, "DELETE FROM events WHERE uploaded = 0"},
            {&store.begin_, "BEGIN IMMEDIATE"},
            {&store.commit_, "COMMIT"},
            {&store.rollback_, "ROLLBACK"},
            {&store.dropWaiting_,
             "DELETE FROM events WHERE seq IN (SELECT seq FROM events WHERE uploaded = 0 ORDER BY seq LIMIT ?1)"},
        };
        for (auto& [target, sql] : statements) {
            rc = sqlite3_prepare_v2(db, sql.c_str(), -1, target, nullptr);
            if (rc != SQLITE_OK) {
                message = sqlite3_errmsg(db);
                return rc;
            }
        }
        return SQLITE_OK;
    }

    // Also works after a tryOpen() that stopped halfway, as finalizing a null statement does
    // nothing. The pointers are set back to null so that tryOpen() can run again on the same store
    // and the destructor can call this a second time.
    static void close(EventStore& store) {
        for (sqlite3_stmt** s : {&store.insert_, &store.pending_, &store.all_, &store.mark_, &store.count_,
                                 &store.countPending_, &store.deletePending_, &store.begin_, &store.commit_, &store.rollback_,
                                 &store.dropWaiting_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (store.db_) sqlite3_close_v2(store.db_);
        store.db_ = nullptr;
    }
};

EventStore::EventStore(fs::path file) : file_(std::move(file)) {}

EventStore::~EventStore() {
    // An exception leaving a destructor would end the program, so a failed last flush is only
    // logged. For a store that never opened the queue is empty, and flushLocked() returns before
    // it touches a null statement.
    try {
        std::lock_guard lock(mutex_);
        flushLocked();
    } catch (const std::exception& e) {
        Log::write(std::string("warning: ") + e.what() + "; " + std::to_string(queue_.size()) +
                   " analytics events are lost");
    }
    EventStoreOpener::close(*this);
}

EventStore::Opened EventStore::open(const fs::path& file, Limits limits) {
    Opened out;
    // The constructor is private, so std::make_unique cannot reach it. On each early return below,
    // this pointer closes the half-opened store and out.store stays null.
    std::unique_ptr<EventStore> store(new EventStore(file));
    store->limits_ = limits;
    std::string message;
    int rc = EventStoreOpener::tryOpen(*store, message);
    // Only damage to the file itself leads to moving it. Other failures, such as a locked file or
    // missing rights, leave it where it is and are reported as an error.
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        // The connection must be closed before the move, or it would go on holding the file that
        // was moved away.
        EventStoreOpener::close(*store);
        try {
            fs::path aside = moveAside(file);
            std::string notice = "The analytics event file \"" + file.string() + "\" could not be read (" + message +
                                 "); it was moved to \"" + aside.string() + "\" and a new one was started.";
            Log::write(notice);
            out.notices.push_back(std::move(notice));
        } catch (const std::exception& e) {
            out.error = "analytics event file \"" + file.string() + "\" is unusable (" + message + ") and " + e.what();
            return out;
        }
        rc = EventStoreOpener::tryOpen(*store, message);
    }
    if (rc != SQLITE_OK) {
        out.error = "could not open analytics event file \"" + file.string() + "\": " + message;
        return out;
    }
    try {
        store->prune();
    } catch (const std::exception& e) {
        out.error = e.what();
        return out;
    }
    out.store = std::move(store);
    return out;
}

std::string EventStore::utcText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(when);
    // Only the part below a whole second is kept: 1,500 ms after the epoch leaves 500, printed as
    // ".500". The zero-padded fixed width makes comparing two such texts the same as comparing
    // their times, which prune() relies on.
    const long long ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

// Takes no lock because open() calls it before anyone else has the store.
void EventStore::prune() {
    const std::string cutoff = utcText(std::chrono::system_clock::now() - limits_.keepUploaded);
    sqlite3_stmt* old = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE uploaded = 1 AND time < ?1", -1, &old, nullptr) != SQLITE_OK) {
        fail("could not clear old analytics events");
    }
    bindText(old, 1, cutoff);
    const int rc = sqlite3_step(old);
    // Finalized before the result is checked, so the statement is released even when fail()
    // throws.
    sqlite3_finalize(old);
    if (rc != SQLITE_DONE) fail("could not clear old analytics events");
    const int deleted = sqlite3_changes(db_);
    if (deleted > 0) {
        Log::write("analytics: deleted " + std::to_string(deleted) + " uploaded events older than " +
                   std::to_string(limits_.keepUploaded.count() / 24) + " days");
    }
    // From here on waiting_ is kept up to date in memory, so append() can check the limit without
    // a query.
    waiting_ = count(countPending_);
    while (waiting_ > limits_.maxWaiting) dropOldestWaiting();
}

// Call only while waiting_ is above maxWaiting, or the unsigned subtraction wraps around. With the
// default limits, 50,001 waiting gives an excess of 1, so 1,000 go and 49,001 stay, and the next
// drop is 1,000 appends away. With 53,000 found at open, the excess of 3,000 goes at once.
void EventStore::dropOldestWaiting() {
    const std::size_t excess = waiting_ - limits_.maxWaiting;
    const std::size_t n = std::min(waiting_, std::max(excess, limits_.dropAtOnce));
    Reset reset{dropWaiting_};
    sqlite3_bind_int64(dropWaiting_, 1, static_cast<sqlite3_int64>(n));
    if (sqlite3_step(dropWaiting_) != SQLITE_DONE) fail("could not drop old analytics events");
    const auto dropped = static_cast<std::size_t>(sqlite3_changes(db_));
    // The min keeps the unsigned counter from wrapping below zero should the file hold more
    // waiting rows than were counted.
    waiting_ -= std::min(waiting_, dropped);
    Log::write("analytics: more than " + std::to_string(limits_.maxWaiting) + " events waiting to be uploaded; dropped the " +
               std::to_string(dropped) + " oldest");
    if (dropped == 0) waiting_ = 0;  // nothing left to drop: the count was off
}

// Call it straight after the failing SQLite call, as sqlite3_errmsg describes the latest one on
// the connection.
void EventStore::fail(const char* what) const {
    throw std::runtime_error(std::string(what) + " in \"" + file_.string() + "\": " + sqlite3_errmsg(db_));
}

std::string EventStore::newId() {
    // sodium_init answers 1 when it was already started, so only a negative result is a failure.
    // The static runs it once, even with several threads.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("the random number source could not be started");
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // 16 bytes make 32 hex digits; the 33rd place is for the terminating zero that sodium_bin2hex
    // writes.
    std::array<char, 33> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return std::string(hex.data(), 32);
}

namespace {
// How long and how many events may wait in memory before they go to the file.
constexpr auto kMaxQueuedFor = std::chrono::milliseconds(100);
constexpr std::size_t kMaxQueued = 500;
}  // namespace

std::string EventStore::append(std::string_view sink, std::string_view time, std::string_view name,
                               const EventParams& params) {
    // The id and the JSON are made before the lock is taken, which keeps other threads waiting
    // less; if either throws, nothing has been queued.
    Queued event{newId(), std::string(sink), std::string(time), std::string(name), paramsJson(params)};
    std::string id = event.id;
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // Set only for the first event in the queue, so it gives the age of the oldest. A failed flush
    // leaves the queue filled and this time unchanged, so once 100 ms have passed each further
    // append tries the flush again.
    if (queue_.empty()) queuedSince_ = now;
    if (queue_.size() >= limits_.maxWaiting) {
        // The file has not taken events for a long while: the oldest queued go.
        const std::size_t n = std::min(queue_.size(), std::max<std::size_t>(1, limits_.dropAtOnce));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        waiting_ -= std::min(waiting_, n);
        Log::write("analytics: " + std::to_string(n) + " events that could not be stored were dropped");
    }
    queue_.push_back(std::move(event));
    if (++waiting_ > limits_.maxWaiting) {
        // Dropping deletes rows from the file, so queued events must be written first to take
        // their place in the order. If this flush throws, nothing is dropped and the new event
        // stays queued.
        flushLocked();
        try {
            dropOldestWaiting();
        } catch (const std::exception& e) {
            Log::write(std::string("warning: ") + e.what());  // the new event is stored all the same
        }
    } else if (queue_.size() >= kMaxQueued || now - queuedSince_ >= kMaxQueuedFor) {
        flushLocked();
    }
    return id;
}

void EventStore::flush() {
    std::lock_guard lock(mutex_);
    flushLocked();
}

std::size_t EventStore::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void EventStore::flushBeforeReading() const noexcept {
    try {
        // On failure the caller reads what the file holds, without the events still queued.
        flushLocked();
    } catch (const std::exception&) {
        // Still queued; whoever flushes next hears of it.
    }
}

// Const because the reading methods call it; queue_ is mutable for that reason. waiting_ does not
// change here, since an event counts as waiting both in the queue and in the file.
void EventStore::flushLocked() const {
    if (queue_.empty()) return;
    // The message arrives as its own string, made before the rollback, which could replace
    // SQLite's error text.
    auto failed = [this](const std::string& message) {
        Reset undo{rollback_};
        sqlite3_step(rollback_);
        throw std::runtime_error("could not store analytics events in \"" + file_.string() + "\": " + message);
    };
    {
        Reset reset{begin_};
        // BEGIN IMMEDIATE takes the write lock now, so another process writing to the file shows
        // up here and not halfway through the inserts. No transaction is open if it fails, so
        // there is nothing to roll back.
        if (sqlite3_step(begin_) != SQLITE_DONE) {
            throw std::runtime_error("could not store analytics events in \"" + file_.string() +
                                     "\": " + sqlite3_errmsg(db_));
        }
    }
    for (Queued& event : queue_) {
        // A clash of 128 random bits is practically impossible; a second id settles it anyway.
        for (int attempt = 0;; ++attempt) {
            Reset reset{insert_};
            bindText(insert_, 1, event.id);
            bindText(insert_, 2, event.sink);
            bindText(insert_, 3, event.time);
            bindText(insert_, 4, event.name);
            bindText(insert_, 5, event.params);
            const int rc = sqlite3_step(insert_);
            if (rc == SQLITE_DONE) break;
            // A clash gets a new id after attempts 0 and 1; a third one gives up. The bound
            // matters because other constraint failures also land here, and a new id would not
            // cure them.
            if (rc != SQLITE_CONSTRAINT || attempt == 2) failed(sqlite3_errmsg(db_));
            event.id = newId();
        }
    }
    Reset reset{commit_};
    if (sqlite3_step(commit_) != SQLITE_DONE) failed(sqlite3_errmsg(db_));
    // Emptied only after the commit succeeded; until then a failure leaves every event queued for
    // the next try.
    queue_.clear();
}

std::vector<StoredEvent> EventStore::select(sqlite3_stmt* statement, std::size_t limit) const {
    std::vector<StoredEvent> out;
    Reset reset{statement};
    // A limit of 0 means the statement has no parameter to bind, as with all_. pending() returns
    // early for 0, so its LIMIT is always bound.
    if (limit > 0) sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(limit));
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        StoredEvent e;
        e.id = columnText(statement, 0);
        e.sink = columnText(statement, 1);
        e.time = columnText(statement, 2);
        e.name = columnText(statement, 3);
        e.params = paramsFromJson(columnText(statement, 4));
        e.uploaded = sqlite3_column_int(statement, 5) != 0;
        out.push_back(std::move(e));
    }
    // An error partway through throws away the rows read so far, so a caller never takes a partial
    // list for a full one.
    if (rc != SQLITE_DONE) fail("could not read analytics events");
    return out;
}

std::vector<StoredEvent> EventStore::pending(std::size_t limit) const {
    if (limit == 0) return {};
    std::lock_guard lock(mutex_);
    flushBeforeReading();
    return select(pending_, limit);
}

std::vector<StoredEvent> EventStore::all() const {
    std::lock_guard lock(mutex_);
    flushBeforeReading();
    return select(all_, 0);
}

std::size_t EventStore::count(sqlite3_stmt* statement) const {
    Reset reset{statement};
    if (sqlite3_step(statement) != SQLITE_ROW) fail("could not count analytics events");
    return static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
}

std::size_t EventStore::size() const {
    std::lock_guard lock(mutex_);
    flushBeforeReading();
    return count(count_);
}

std::size_t EventStore::pendingCount() const {
    std::lock_guard lock(mutex_);
    flushBeforeReading();
    return count(countPending_);
}

std::size_t EventStore::deletePending() {
    std::lock_guard lock(mutex_);
    Reset reset{deletePending_};
    // The file comes first: if this fails, the queue and the counter are still untouched.
    if (sqlite3_step(deletePending_) != SQLITE_DONE) fail("could not delete the analytics events waiting for upload");
    // Queued events are discarded without being written, but they count: 40 rows in the file and 3
    // in the queue give 43.
    const std::size_t deleted = static_cast<std::size_t>(sqlite3_changes(db_)) + queue_.size();
    queue_.clear();
    waiting_ = 0;
    return deleted;
}

void EventStore::markUploaded(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    std::lock_guard lock(mutex_);
    // Has to come before the BEGIN below, because the flush opens a transaction of its own and
    // SQLite does not nest them.
    flushBeforeReading();
    {
        Reset reset{begin_};
        if (sqlite3_step(begin_) != SQLITE_DONE) fail("could not mark analytics events uploaded");
    }
    std::size_t marked = 0;
    for (const auto& id : ids) {
        Reset reset{mark_};
        bindText(mark_, 1, id);
        const int rc = sqlite3_step(mark_);
        // Adds 1 for an event newly marked and 0 for an unknown or already marked id, so a known
        // id listed twice adds 1 in all.
        marked += rc == SQLITE_DONE ? static_cast<std::size_t>(sqlite3_changes(db_)) : 0;
        if (rc != SQLITE_DONE) {
            // Copied before the rollback, which could replace the text.
            std::string message = sqlite3_errmsg(db_);
            Reset undo{rollback_};
            sqlite3_step(rollback_);
            throw std::runtime_error("could not mark analytics events uploaded in \"" + file_.string() + "\": " + message);
        }
    }
    Reset reset{commit_};
    if (sqlite3_step(commit_) != SQLITE_DONE) {
        std::string message = sqlite3_errmsg(db_);
        Reset undo{rollback_};
        sqlite3_step(rollback_);
        throw std::runtime_error("could not mark analytics events uploaded in \"" + file_.string() + "\": " + message);
    }
    // Reached only after the commit, so a rolled-back change leaves the counter as it was.
    waiting_ -= std::min(waiting_, marked);
}
