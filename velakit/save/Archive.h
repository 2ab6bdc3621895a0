#pragma once
// The one declaration of a save record's fields.
//
// Each record lists its fields once, in their documented order, in `Sync(Archive&)`:
//
//     void ScriptData::Sync(Archive& archive) {
//         archive.Field("objectID", objectID);
//         archive.Field("data", data);
//     }
//
// The same routine both writes and reads, so the order can never drift between the two. The
// Binary, Json and XML handlers are archives over it, and so are the tests' comparisons. A field
// added later is declared behind the version that added it,
//
//     if (archive.Version() >= 2) {
//         archive.Field("newField", newField);
//     }
//
// so a file of an older version reads with the new field at its default, and a writer always
// writes the current version.
//
// Reading archives never throw: the first problem is kept (`Fail`) and every later field leaves
// its value alone, so a record read from bad data is discarded by whoever asked for it.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "velakit/save/SaveRecordKind.h"

namespace Vela {

class Archive;

/// A record that declares its fields through `Sync` and names its kind.
template <class T>
concept SaveRecord = requires(T& t, Archive& a) {
    t.Sync(a);
    { T::kKind } -> std::convertible_to<SaveRecordKind>;
};

/// A list field handed to an archive without its element type.
struct RecordListSlot {
    size_t size = 0;
    /// Only called by reading archives, before any element is visited.
    void (*resize)(void* list, size_t size) = nullptr;
    void (*syncElement)(void* list, size_t index, Archive& archive) = nullptr;
    /// Visits a default element that is not kept (a reader's smallest possible element).
    void (*syncFresh)(Archive& archive) = nullptr;
    void* list = nullptr;
    /// The elements' kind ("PlayerData"), for formats that name them.
    SaveRecordKind elementKind = SaveRecordKind::None;
};

class Archive {
public:
    /// The save format version of what is read, or of what is written (always the current).
    /// 2: SingleLevelData.presenceIDs, TransformData.keepParent.
    static constexpr uint32_t kCurrentVersion = 2;

    virtual ~Archive() = default;

    uint32_t Version() const { return version_; }
    bool IsLoading() const { return loading_; }
    /// Whether reading has failed; the message names what and where.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    /// Keeps the first problem only: the rest usually follows from it.
    void Fail(std::string message);

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int32_t& value) = 0;
    virtual void Field(std::string_view name, int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;

    /// Enumerations, stored as their fixed integer values; a reader refuses a value outside
    /// `[0, count)`.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value, int32_t count) {
        auto raw = static_cast<int32_t>(value);
        EnumField(name, raw, count);
        value = static_cast<E>(raw);
    }

    /// A nested record.
    template <SaveRecord R>
    void Field(std::string_view name, R& record) {
        RecordField(name, R::kKind, &record,
                    [](void* r, Archive& a) { static_cast<R*>(r)->Sync(a); });
    }

    /// A list of records.
    template <SaveRecord R>
    void Field(std::string_view name, std::vector<R>& list) {
        RecordListSlot slot;
        slot.size = list.size();
        slot.resize = [](void* l, size_t n) { static_cast<std::vector<R>*>(l)->resize(n); };
        slot.syncElement = [](void* l, size_t i, Archive& a) {
            (*static_cast<std::vector<R>*>(l))[i].Sync(a);
        };
        slot.syncFresh = [](Archive& a) {
            R fresh;
            fresh.Sync(a);
        };
        slot.list = &list;
        slot.elementKind = R::kKind;
        ListField(name, slot);
    }

protected:
    Archive(bool loading, uint32_t version) : version_(version), loading_(loading) {}

    /// Fails with "<path>.<name> <problem>".
    void FailField(std::string_view name, std::string_view problem);
    /// Where the archive is now ("SaveData.playerData[2]"), for messages.
    virtual std::string Path() const = 0;

    /// Stores the enumeration's integer; a reader leaves `value` alone unless it is in range.
    virtual void EnumField(std::string_view name, int32_t& value, int32_t count);
    virtual void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                             void (*sync)(void*, Archive&)) = 0;
    virtual void ListField(std::string_view name, const RecordListSlot& slot) = 0;

    void SetVersion(uint32_t version) { version_ = version; }

private:
    uint32_t version_;
    bool loading_;
    std::string error_;
};

}  // namespace Vela
