/*
 * Saves the notification state as one JSON object and restores it at construction. Load checks
 * what it reads, sorts the scheduled list and picks the next id; Changed runs after the base class
 * has altered its lists and writes everything out again. The key names written by ToJson and
 * Changed have to match those read by FromJson and Load. What opened the app and the count of mass
 * cancellations are not saved.
 */
#include "platform/services/file/FileNotificationCenter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {

using nlohmann::ordered_json;

constexpr std::uint64_t kMaxFileBytes = 4u << 20;

ordered_json ToJson(const LocalNotification& n) {
    return ordered_json{{"id", n.id},
                        {"title", n.title},
                        {"body", n.body},
                        {"channel", n.channel},
                        {"time", IsoText(n.fireTime)},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}};
}

// A member that is not a text reads as empty (json::value would throw on it).
std::string TextMember(const ordered_json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A record with a wrong type or an unreadable time is skipped, the others are kept.
std::optional<LocalNotification> FromJson(const ordered_json& json) {
    if (!json.is_object()) return std::nullopt;
    LocalNotification n;
    try {
        const ordered_json& id = json.at("id");
        // The range is tested on 64 bits before narrowing to int, so 2147483648 is refused rather
        // than turned into a wrong id. An unsigned value beyond int64_t converts to a negative one
        // and is refused too.
        if (!id.is_number_integer() || id.get<int64_t>() <= 0 || id.get<int64_t>() > std::numeric_limits<int>::max()) return std::nullopt;
        n.id = id.get<int>();
        // An absent text falls back to empty, but one of another type makes value() throw and so
        // drops the record.
        n.title = json.value("title", "");
        n.body = json.value("body", "");
        n.channel = json.value("channel", "");
        n.smallIcon = json.value("smallIcon", "");
        n.largeIcon = json.value("largeIcon", "");
        const std::optional<DateTime> time = ParseDateTime(json.at("time").get<std::string>());
        if (!time || n.id <= 0) return std::nullopt;
        n.fireTime = *time;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return n;
}

// A missing key, or one that is not an array, gives an empty list and adds nothing to skipped,
// which runs on across both calls from Load.
std::vector<LocalNotification> ListFrom(const ordered_json& json, const char* key, int& skipped) {
    std::vector<LocalNotification> list;
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array()) return list;
    for (const ordered_json& item : *found) {
        if (auto n = FromJson(item)) list.push_back(std::move(*n));
        else ++skipped;
    }
    return list;
}

}  // namespace

FileNotificationCenter::FileNotificationCenter(std::filesystem::path file, Logger& log) : m_file(std::move(file)), m_log(log) { Load(); }

void FileNotificationCenter::Load() {
    if (!files::Exists(m_file)) return;
    const files::FileRead read = files::ReadFile(m_file, kMaxFileBytes);
    if (!read.bytes) {
        m_log.Error("Notifications: cannot read {} ({}); starting with none", m_file.string(), read.problem);
        return;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next test covers it too.
    const ordered_json json = ordered_json::parse(*read.bytes, nullptr, false);
    if (!json.is_object()) {
        m_log.Error("Notifications: {} is not a JSON object; starting with none", m_file.string());
        return;
    }
    int skipped = 0;
    m_scheduled = ListFrom(json, "scheduled", skipped);
    // DeliverDue stops at the first future entry and Insert does a binary search, so both need
    // time order, which an edited file may lack. Equal times keep their order in the file.
    std::stable_sort(m_scheduled.begin(), m_scheduled.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    m_displayed = ListFrom(json, "displayed", skipped);
    if (const auto channels = json.find("channels"); channels != json.end() && channels->is_array()) {
        for (const ordered_json& c : *channels) {
            if (!c.is_object() || !c.contains("id") || !c["id"].is_string()) {
                ++skipped;
                continue;
            }
            m_channels.push_back({c["id"].get<std::string>(), TextMember(c, "name"), TextMember(c, "description")});
        }
    }
    int highest = 0;
    for (const auto* list : {&m_scheduled, &m_displayed})
        for (const LocalNotification& n : *list) highest = std::max(highest, n.id);
    // A count outside the ids (edited, or from a version that let it wrap) starts after the
    // highest id in use; the count itself wraps to 1 past the largest id.
    int stored = 1;
    if (const auto it = json.find("nextId");
        it != json.end() && it->is_number_integer() && it->get<int64_t>() > 0 && it->get<int64_t>() <= std::numeric_limits<int>::max())
        stored = it->get<int>();
    // With a stored count of 5 and a highest id of 9 the next is 10. When the highest is INT_MAX,
    // adding 1 would overflow, so the stored count is used and TakeId steps over ids in use.
    m_nextId = highest == std::numeric_limits<int>::max() ? stored : std::max(stored, highest + 1);
    // Load does not write, so dropped records stay in the file until the next Changed replaces it.
    if (skipped > 0) m_log.Error("Notifications: {} broken records in {} were dropped", skipped, m_file.string());
}

// A failed write is logged and the state in memory stays as it is. Since the whole state is
// written, the next successful write also saves what this one could not.
void FileNotificationCenter::Changed() {
    ordered_json json;
    json["nextId"] = m_nextId;
    json["channels"] = ordered_json::array();
    for (const NotificationChannel& c : m_channels)
        json["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    json["scheduled"] = ordered_json::array();
    for (const LocalNotification& n : m_scheduled) json["scheduled"].push_back(ToJson(n));
    json["displayed"] = ordered_json::array();
    for (const LocalNotification& n : m_displayed) json["displayed"].push_back(ToJson(n));
    if (!files::WriteAllAtomic(m_file, json.dump(2) + "\n")) m_log.Error("Notifications: cannot write {}", m_file.string());
}

}  // namespace platform
