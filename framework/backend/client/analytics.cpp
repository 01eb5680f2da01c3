#include "framework/backend/client/analytics.h"

#include "engine/base/crypto.h"
#include "engine/storage/database.h"
#include "framework/backend/client/client_state.h"
#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

constexpr Seconds kFlushInterval = 30s;
constexpr std::int64_t kBatchSize = 250;
constexpr char kTag[] = "Analytics";

}  // namespace

/// The events that the server has not confirmed yet. Statistics are not worth failing for, so trouble with the disk
/// only costs events.
class Analytics::Queue {
public:
    struct Batch {
        Json events = Json::array();
        std::int64_t lastNumber = 0;
    };

    explicit Queue(std::string playerId) : playerId_(std::move(playerId)) {}

    void Add(const Json& event) {
        Run("INSERT INTO events (player, json) VALUES (?, ?)", {playerId_, DumpJson(event)});
        Run("DELETE FROM events WHERE number <= last_insert_rowid() - ?", {std::int64_t{kMaxQueuedEvents}});
    }

    Batch Oldest() {
        Batch batch;
        for (const auto& row :
             Run("SELECT number, json FROM events WHERE player = ? ORDER BY number LIMIT ?", {playerId_, kBatchSize})) {
            batch.lastNumber = row.Integer(0);
            batch.events.push_back(Wire::Object(row.Text(1)));
        }
        return batch;
    }

    /// False when the disk would not let go of them.
    bool RemoveUpTo(std::int64_t number) {
        return !Run("DELETE FROM events WHERE player = ? AND number <= ? RETURNING 1", {playerId_, number}).empty();
    }

private:
    std::vector<Database::Row> Run(std::string_view sql, std::initializer_list<Database::Value> arguments) {
        const std::filesystem::path file = Application::DataFolder() / "analytics.db";
        try {
            if (!database_) {
                database_.emplace(file);
                database_->Run(
                    "CREATE TABLE IF NOT EXISTS events (number INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT, json "
                    "TEXT)");
            }
            return database_->Run(sql, arguments);
        } catch (const DatabaseError& error) {
            WriteLog(LogLevel::Info, kTag, fmt::format("The event log failed: {}", error.what()));
            database_.reset();
            std::error_code ignored;
            if (error.IsDamaged()) std::filesystem::remove(file, ignored);
            return {};
        }
    }

    std::string playerId_;
    std::optional<Database> database_;
};

Analytics::Analytics(Session& session) : AsyncService(kTag, &session), queue_(std::make_unique<Queue>(PlayerId())) {
    if (!session.GetCurrentPlayer()) throw InvalidOperationError("The session has no player");
    ClientState& state = ClientState::Get();
    state.analytics = this;
    state.pauseChanged.Subscribe(this, [this](bool paused) {
        if (paused) Flush();
    });
    FlushPeriodically();
}

Analytics::~Analytics() = default;

void Analytics::Log(const std::string& name, const EventParameters& parameters) {
    ThrowIfDisposed();
    const auto now = std::chrono::floor<std::chrono::milliseconds>(Time::UtcNow());
    queue_->Add({{"id", Crypto::NewGuid()},
                 {"name", name},
                 {"time", now.time_since_epoch().count()},
                 {"parameters", Wire::Object(parameters.ToJson())}});
}

void Analytics::LogStatic(const std::string& name, const EventParameters& parameters) {
    if (Analytics* analytics = ClientState::Get().analytics.Get()) analytics->Log(name, parameters);
}

void Analytics::LogGdprEvent(const char* event, const EventParameters& details) {
    EventParameters parameters{{"gdpr_event", event}};
    parameters.SetAll(details);
    LogStatic("gdpr_api", parameters);
}

void Analytics::LogPostInstallEvent(const std::string& name) {
    Log("attribution_info", {{"event", name}});
    if (attribution_) attribution_(name);
}

void Analytics::FlushPeriodically() {
    const auto tick = [this] {
        FlushPeriodically();
        Flush();
    };
    PostEvent(tick, kFlushInterval);
}

void Analytics::Flush() {
    const Session* session = LiveSession();
    if (isFlushing_ || !session) return;
    const Queue::Batch batch = queue_->Oldest();
    if (batch.events.empty()) return;

    isFlushing_ = true;
    const auto onResponse = [this, last = batch.lastNumber,
                             wasFull = std::ssize(batch.events) == kBatchSize](const HttpResponse& response) {
        isFlushing_ = false;
        // A batch that the server cannot read would otherwise block all later ones.
        const bool isSettled = response.IsSuccess() || response.status == Wire::kBadRequest;
        if (isSettled && queue_->RemoveUpTo(last) && wasFull) Flush();
    };
    HarbexRequest::Builder request(session->GetParams(), "analytics", "1",
                                   "players/" + PathSegment(PlayerId()) + "/events");
    HttpPost(request.SetBody(Json{{"events", batch.events}}).Build(), onResponse,
             [this](const std::string&) { isFlushing_ = false; });
}

}  // namespace Harbex
