/*
 * Converts the user's saved record to JSON and back. One VisitFields template names the members,
 * and both the Writer and the Reader are driven through it, so the two directions cannot disagree
 * on a name. Nested entries recurse through a fresh Writer or Reader. Writing covers each visited
 * member, while reading is lenient: what is absent keeps its default, what has the wrong type is
 * listed as a problem, and asset references are passed over.
 */
#include "data/DataSaveUser.h"

#include <memory>

#include "data/CatalogueFields.h"

namespace brondel {

using nlohmann::ordered_json;

namespace {

// The record's own members, in stored order; the entry lists use the catalogue fields.
template <typename V, EntryOf<DataSaveUser> R>
void VisitFields(V& v, R& r) {
    // The strings are the stored keys: renaming one makes the value in existing saves count as
    // absent. ordered_json keeps insertion order, so the order of calls is the order in the file.
    // R is const when writing and mutable when reading.
    v.Field("startTimeString", r.startTimeString);
    v.Field("isVibrationOn", r.isVibrationOn);
    v.Field("isMusicOn", r.isMusicOn);
    v.Field("isSoundOn", r.isSoundOn);
    v.Field("isFlashOn", r.isFlashOn);
    v.Field("isNotification", r.isNotification);
    v.Field("currentAppId", r.currentAppId);
    v.Field("currentTimeId", r.currentTimeId);
    v.Field("spamCall", r.spamCall);
    v.Field("isFirstDownload", r.isFirstDownload);
    v.Field("LanguageId", r.LanguageId);
    v.Field("currentGuessId", r.currentGuessId);
    v.Field("listVideoWatchedQuillon", r.listVideoWatchedQuillon);
    v.Field("characterConfig", r.characterConfig);
    v.Field("charConversation", r.charConversation);
}

// Writes every field; asset members in the serializer's object-reference form.
class Writer {
public:
    explicit Writer(ordered_json& out) : m_out(out) {}

    template <typename T>
    void Field(const char* name, const T& value, Nullable = Nullable::No) {
        m_out[name] = Value(value);
    }
    // Stores the reference alone; the table's contents do not go into the save.
    template <typename TableType>
    void Table(const char* name, const AssetRef& ref, const TableType&) {
        m_out[name] = ref.ToJson();
    }

private:
    static ordered_json Value(const AssetRef& ref) { return ref.ToJson(); }
    // The mode is saved as its number, unlike the catalogues, which spell it out. Reordering the
    // values of GameMode would therefore change what existing saves mean.
    static ordered_json Value(GameMode mode) { return static_cast<int>(mode); }
    template <typename T>
        requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
    static ordered_json Value(const T& value) { return value; }
    template <typename T>
    static ordered_json Value(const std::vector<T>& items) {
        ordered_json list = ordered_json::array();
        for (const T& item : items) list.push_back(Value(item));
        return list;
    }
    // Takes entry structs. Strings are classes too, so they are excluded here and go to the plain
    // overload above; vectors pick the list overload because it is more specialized.
    template <typename T>
        requires(std::is_class_v<T> && !std::is_same_v<T, std::string>)
    static ordered_json Value(const T& entry) {
        ordered_json object = ordered_json::object();
        Writer writer(object);
        VisitFields(writer, entry);
        return object;
    }

    ordered_json& m_out;
};

// Reads each member that is there with the right type. Asset members are not read back:
// the references mean nothing in a later run.
class Reader {
public:
    Reader(const ordered_json& object, std::string where, std::vector<std::string>& problems)
        : m_object(object), m_where(std::move(where)), m_problems(problems) {}

    void Field(const char* name, bool& out) { Get(name, out, &ordered_json::is_boolean); }
    void Field(const char* name, int& out) { Get(name, out, &ordered_json::is_number_integer); }
    void Field(const char* name, std::string& out) { Get(name, out, &ordered_json::is_string); }
    void Field(const char* name, GameMode& out) {
        // Starts from the present value, so that a missing or mistyped member casts back to the
        // same mode.
        int value = static_cast<int>(out);
        Get(name, value, &ordered_json::is_number_integer);
        out = static_cast<GameMode>(value);
    }
    void Field(const char*, AssetRef&, Nullable = Nullable::No) {}
    // A non-template overload wins over the vector template below, which would otherwise try to
    // read the references as entries.
    void Field(const char*, std::vector<AssetRef>&) {}
    template <typename TableType>
    void Table(const char*, AssetRef&, TableType&) {}
    template <typename T>
    void Field(const char* name, std::vector<T>& out) {
        auto it = m_object.find(name);
        if (it == m_object.end()) return;
        if (!it->is_array()) return Problem(name);
        // An element that is not an object is reported and skipped, while an entry with a bad
        // field is kept with that field at its default. Problem names carry no index:
        // "DataSaveUser.characterConfig" stands for whichever element it was.
        for (const ordered_json& element : *it) {
            if (!element.is_object()) {
                Problem(name);
                continue;
            }
            Reader item(element, m_where + "." + name, m_problems);
            T entry;
            VisitFields(item, entry);
            out.push_back(std::move(entry));
        }
    }

private:
    template <typename T>
    void Get(const char* name, T& out, bool (ordered_json::*check)() const noexcept) {
        auto it = m_object.find(name);
        // Absence is not a problem, so a save written before a member existed still reads quietly.
        if (it == m_object.end()) return;
        if (!((*it).*check)()) return Problem(name);
        out = it->get<T>();
    }
    void Problem(const char* name) { m_problems.push_back(m_where + "." + name); }

    const ordered_json& m_object;
    std::string m_where;
    std::vector<std::string>& m_problems;
};

}  // namespace

ordered_json ToJson(const DataSaveUser& record) {
    ordered_json json = ordered_json::object();
    Writer writer(json);
    VisitFields(writer, record);
    return json;
}

// A value that is not an object, such as null, has no members to find and gives a default record
// with no problems.
DataSaveUser DataSaveUserFromJson(const ordered_json& json, std::vector<std::string>& problems) {
    DataSaveUser record;
    Reader reader(json, "DataSaveUser", problems);
    VisitFields(reader, record);
    return record;
}

}  // namespace brondel
