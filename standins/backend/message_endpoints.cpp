/*
 * Combines the messages authored in messages.json with what each player has done to them, which is
 * stored as rows in `message_marks`. A handler builds a `Mailbox` for one request, and the mailbox
 * loads its messages, checks ids against them and reads or writes the marks. A mark is written
 * once and never moved, so its time is that of the first occurrence. Listing messages writes marks
 * too, because delivery is what makes a message received.
 */
#include <algorithm>
#include <set>

#include "standins/backend/site.h"

// Direct messages and feeds from messages.json. What a player did with a message is kept as marks.
namespace StandIns::Backend {
namespace {

// These texts are stored in the `kind` column, so marks already in a database are no longer found
// if one is changed.
constexpr char kReceived[] = "received";
constexpr char kRead[] = "read";
constexpr char kIndexRead[] = "indexRead";
constexpr char kClaimed[] = "claimed";
constexpr char kSurveyDone[] = "surveyDone";

/// One player's view of one feed, or of the direct messages when the feed's id is empty.
class Mailbox {
public:
    Mailbox(Site& site, std::string player, std::string feed)
        : site_(site), player_(std::move(player)), feed_(std::move(feed)) {
        // The messages are copied once here. Positions are indexes into this copy and mean nothing
        // to another `Mailbox`.
        const Json authored = site.Authored("messages.json");
        if (feed_.empty()) {
            messages_ = authored.value("directMessages", Json::array());
            return;
        }
        // An unknown feed leaves the list empty: `List` then returns nothing, and every mark or
        // claim is refused as not found.
        for (const Json& candidate : authored.value("feeds", Json::array())) {
            if (candidate.at("id") == feed_) messages_ = candidate.value("messages", Json::array());
        }
    }

    /// The newest `limit` messages, oldest first; only the one called `onlyId` when that is given.
    Json List(std::size_t limit, const std::string& onlyId) {
        Json list = Json::array();
        for (std::size_t position = 0; position < messages_.size(); ++position) {
            // Of 5 messages with a limit of 2, positions 3 and 4 pass, since 5 - 3 = 2 and 5 - 4 =
            // 1. The limit does not apply when `onlyId` is given.
            const bool wanted = onlyId.empty() ? messages_.size() - position <= limit : Id(position) == onlyId;
            if (wanted) list.push_back(Describe(position));
        }
        return list;
    }

    void Mark(const std::string& id, const char* kind) {
        // Called only for its exception: an id that is not in this mailbox must not leave a row
        // behind.
        PositionOf(id);
        site_.Sql("INSERT OR IGNORE INTO message_marks VALUES (?, ?, ?, ?, ?)",
                  {player_, feed_, id, kind, Site::Now()});
    }

    void MarkReadUpTo(const std::string& id) {
        // The position is found first, so an unknown id is refused before anything is marked. The
        // named message is included: position 2 marks 0, 1 and 2.
        const std::size_t last = PositionOf(id);
        for (std::size_t position = 0; position <= last; ++position) Mark(Id(position), kIndexRead);
    }

    void Claim(const std::string& id) {
        // An unknown id gives "not found" before the reward is looked at. A second claim gives a
        // conflict, because the first one left its mark.
        if (!IsClaimable(PositionOf(id))) throw Refusal(kConflict, "There is no reward to claim");
        Mark(id, kClaimed);
    }

private:
    std::string Id(std::size_t position) const { return messages_[position].at("id"); }

    std::size_t PositionOf(const std::string& id) const {
        for (std::size_t position = 0; position < messages_.size(); ++position) {
            if (Id(position) == id) return position;
        }
        throw Refusal(kNotFound, "No such message");
    }

    /// 0 when the mark was never set.
    std::int64_t TimeOf(std::size_t position, const char* kind) {
        const auto rows =
            site_.Sql("SELECT time FROM message_marks WHERE player = ? AND feed = ? AND message = ? AND kind = ?",
                      {player_, feed_, Id(position), kind});
        return rows.empty() ? 0 : rows.front().Integer(0);
    }

    bool HasElement(std::size_t position, const char* type) const {
        const Json elements = messages_[position].value("contentElements", Json::array());
        return std::any_of(elements.begin(), elements.end(),
                           [type](const Json& each) { return each.at("type") == type; });
    }

    /// A reward is paid once, and only after the message's survey if it has one.
    bool IsClaimable(std::size_t position) {
        // `Describe` shows the result of this test and `Claim` enforces it, so the flag a player
        // sees agrees with what a claim will do.
        return HasElement(position, "reward") && TimeOf(position, kClaimed) == 0 &&
               (!HasElement(position, "survey") || TimeOf(position, kSurveyDone) != 0);
    }

    Json Describe(std::size_t position) {
        // Must come before the times are read below: on the first listing it is this call that
        // sets the receive time.
        Mark(Id(position), kReceived);
        Json message = messages_[position];
        for (Json& element : message["contentElements"]) {
            if (element.at("type") == "reward") {
                element["isClaimable"] = IsClaimable(position);
                element["isClaimed"] = TimeOf(position, kClaimed) != 0;
            } else if (element.at("type") == "survey") {
                element["completionTime"] = TimeOf(position, kSurveyDone);
            }
        }
        if (feed_.empty()) {
            message["receiveTime"] = TimeOf(position, kReceived);
            // An unread message gets no `readTime` at all, whereas an open survey reports a
            // `completionTime` of 0.
            if (const std::int64_t read = TimeOf(position, kRead)) message["readTime"] = read;
            return message;
        }
        const bool isIndexRead = TimeOf(position, kIndexRead) != 0;
        message["feedId"] = feed_;
        // The index within the whole feed, not within the returned list: the last 2 of 5 messages
        // carry 3 and 4.
        message["feedPosition"] = position;
        message["isFeedIndexRead"] = isIndexRead;
        // A message passed over by `MarkReadUpTo` counts as read, but reading one message does not
        // make it index read.
        message["isMessageRead"] = isIndexRead || TimeOf(position, kRead) != 0;
        // `emplace` keeps an authored `creationTime`; the first delivery stands in only when there
        // is none.
        message.emplace("creationTime", TimeOf(position, kReceived));
        return message;
    }

    Site& site_;
    std::string player_;
    std::string feed_;
    Json messages_ = Json::array();
};

// Routes without a {feed} segment give an empty feed id, which selects the direct messages. That
// lets `MarkRead` and `Claim` serve both kinds of route.
Mailbox MailboxOf(Site& site, const Call& call) {
    return {site, call.player, ValueOf(call.segments, "feed")};
}

Json FeedInfos(const Site& site) {
    Json feeds = site.Authored("messages.json").value("feeds", Json::array());
    for (Json& feed : feeds) feed.erase("messages");
    return feeds;
}

Reply ListFeeds(Site& site, const Call&) {
    return Json{{"feeds", FeedInfos(site)}};
}

Reply Query(Site& site, const Call& call) {
    const Json body = call.Body();
    const std::size_t limit = body.at("maxMessages");
    const auto names = body.value("feedNames", std::set<std::string>());
    const std::string onlyId = body.value("messageId", "");
    const std::string onlyFeed = body.value("feedId", "");

    Json feeds = Json::array();
    for (Json& feed : FeedInfos(site)) {
        // Without a message id the feeds are chosen by name; with one, only the feed whose id is
        // `feedId` is searched. If `feedId` is empty as well, the message is looked for among the
        // direct messages below.
        if (onlyId.empty() ? !names.contains(feed.value("name", "")) : feed.at("id") != onlyFeed) continue;
        feed["messages"] = Mailbox(site, call.player, feed.at("id")).List(limit, onlyId);
        feeds.push_back(std::move(feed));
    }
    const Json direct = onlyFeed.empty() ? Mailbox(site, call.player, "").List(limit, onlyId) : Json::array();
    return Json{{"directMessages", direct}, {"feeds", feeds}};
}

Reply MarkRead(Site& site, const Call& call) {
    MailboxOf(site, call).Mark(call.segments.at("message"), kRead);
    return {};
}

Reply MarkReadUpTo(Site& site, const Call& call) {
    MailboxOf(site, call).MarkReadUpTo(call.segments.at("message"));
    return {};
}

Reply Claim(Site& site, const Call& call) {
    MailboxOf(site, call).Claim(call.segments.at("message"));
    return {};
}

/// No survey provider reports back to this server, so a survey counts as done once it was opened.
Reply ReportEvent(Site& site, const Call& call) {
    const Json body = call.Body();
    Mailbox mailbox(site, call.player, body.value("feedId", ""));
    // The survey mark is what makes `IsClaimable` release a reward that waits for a survey.
    mailbox.Mark(body.at("messageId"), body.at("type") == "SURVEY_OPENED" ? kSurveyDone : "viewed");
    return {};
}

}  // namespace

// The table must exist before a handler runs. Its primary key is what makes `INSERT OR IGNORE`
// keep the first mark of each kind.
void AddMessageEndpoints(Router& router, Site& site) {
    site.Sql(
        "CREATE TABLE IF NOT EXISTS message_marks (player TEXT, feed TEXT, message TEXT, kind TEXT, time INTEGER, "
        "PRIMARY KEY (player, feed, message, kind))");

    // The leading space separates the path from the method that is put in front of it.
    const std::string player = " /playercomm/1/apps/{app}/players/{player}";
    router.ForPlayers("GET" + player + "/feeds", site.Bind(ListFeeds));
    router.ForPlayers("POST" + player + "/messages/query", site.Bind(Query));
    router.ForPlayers("POST" + player + "/events", site.Bind(ReportEvent));
    router.ForPlayers("PUT" + player + "/messages/{message}/mark", site.Bind(MarkRead));
    router.ForPlayers("PUT" + player + "/messages/{message}/claim", site.Bind(Claim));
    // Within a feed, "read" marks one message and "mark" marks everything up to it. For a direct
    // message, "mark" means that one message.
    router.ForPlayers("PUT" + player + "/feeds/{feed}/messages/{message}/read", site.Bind(MarkRead));
    router.ForPlayers("PUT" + player + "/feeds/{feed}/messages/{message}/mark", site.Bind(MarkReadUpTo));
    router.ForPlayers("PUT" + player + "/feeds/{feed}/messages/{message}/claim", site.Bind(Claim));
}

}  // namespace StandIns::Backend
